#pragma once
// Counts heap allocations while a CountAllocations is alive. Linking this file replaces the global
// allocation functions of the test program, which is how steady-state frames are shown to allocate
// nothing.
namespace testing_support {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    // Allocations made on any thread since construction.
    long count() const;

private:
    long start_;
};

} // namespace testing_support
