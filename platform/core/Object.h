#pragma once
// Identity of engine objects and the non-owning handles that read as empty once their target is gone.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {

class Object;

// Thrown when an empty or dangling reference is used; the frame loop contains it per callback.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    // A copy is a new object with an identity of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token_->target = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

// Untyped part of a reference. While an object is being deep-copied, every reference copied along is
// recorded so that references into the copied hierarchy can be pointed at the copy afterwards.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* target) : token_(target ? target->lifeToken() : nullptr) {}
    RefBase(const RefBase& other) : token_(other.token_) { RecordCopy(); }
    RefBase& operator=(const RefBase& other) = default;
    RefBase(RefBase&&) noexcept = default;
    RefBase& operator=(RefBase&&) noexcept = default;

    Object* object() const { return token_ ? token_->target : nullptr; }
    void Rebind(const Object* target) { token_ = target ? target->lifeToken() : nullptr; }

    // Collects references copied on this thread while a recorder is installed.
    class CopyRecorder {
    public:
        CopyRecorder();
        ~CopyRecorder();
        CopyRecorder(const CopyRecorder&) = delete;
        CopyRecorder& operator=(const CopyRecorder&) = delete;
        const std::vector<RefBase*>& copies() const { return copies_; }

    private:
        friend class RefBase;
        std::vector<RefBase*> copies_;
        CopyRecorder* previous_;
    };

private:
    void RecordCopy();
    std::shared_ptr<LifeToken> token_;
};

// Readable class name without namespaces, for log lines.
std::string TypeName(const std::type_info& type);
std::string TypeNameOf(const Object& object);

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other.get()) {}

    // The target, or nullptr when it is unset or destroyed.
    T* get() const { return static_cast<T*>(object()); }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return Deref(); }
    T* operator->() const { return &Deref(); }
    T& Deref() const {
        T* t = get();
        if (!t) throw MissingReference(std::string("missing reference to ") + Describe());
        return *t;
    }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    static const char* Describe();
};

template <class T> const char* Ref<T>::Describe() {
    static const std::string name = TypeName(typeid(T));
    return name.c_str();
}

} // namespace platform
