/*
 * Turns single JSON nodes into checked vectors, colours, positive floats and ball table rows for
 * the other readers. The functions share no state, and each reports a bad value through the node
 * it was given, so the error belongs to that place in the data.
 */
#include "content/readers/JsonValues.h"

#include <cctype>
#include <limits>

namespace content {

using platform::JsonNode;

platform::Vec3 ReadVec3(const JsonNode& node) {
    if (node.size() != 3) node.Fail("expected [x, y, z], found " + std::to_string(node.size()) + " numbers");
    return {node.at(0).AsFloat(), node.at(1).AsFloat(), node.at(2).AsFloat()};
}

platform::Vec3 ReadVec3(const JsonNode& node, double limit) {
    if (node.size() != 3) node.Fail("expected [x, y, z], found " + std::to_string(node.size()) + " numbers");
    return {float(node.at(0).AsNumber(-limit, limit)), float(node.at(1).AsNumber(-limit, limit)),
            float(node.at(2).AsNumber(-limit, limit))};
}

platform::Color ReadColor(const JsonNode& node) {
    const std::string text = node.AsString();
    // Checking all digits first means that std::stoi below meets only hexadecimal pairs.
    const bool hexDigits =
        text.size() > 1 && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (text.empty() || text[0] != '#' || !hexDigits || (text.size() != 7 && text.size() != 9))
        node.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + platform::Quoted(text));
    // Channel i starts at character 1 + 2i. In "#FF8000" channel 1 reads "80", which is 128 / 255,
    // about 0.5. Without a fourth pair alpha is 1.
    const auto channel = [&](int i) {
        return float(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

float ReadPositive(const JsonNode& node, double max) {
    const double v = node.AsNumber(0, max);
    // A float rounds the tiniest numbers to 0 or to a denormal whose inverse is infinite.
    if (v <= 0) node.Fail("expected a number above 0");
    if (v < double(std::numeric_limits<float>::min()))
        node.Fail("expected a number above 0 that a float holds (at least 1.2e-38)");
    return float(v);
}

int ReadBallRow(const JsonNode& node) {
    const int number = node.AsInt();
    int row = 0;
    // The row counts the doublings: 8 is reached after two, so it is row 2. Any other number, such
    // as 12, falls through to the error.
    for (int n = 2; n <= kLargestBallNumber; n *= 2, ++row)
        if (n == number) return row;
    node.Fail("expected a ball number 2, 4, 8 ... " + std::to_string(kLargestBallNumber) + ", found " +
              std::to_string(number));
}

} // namespace content
