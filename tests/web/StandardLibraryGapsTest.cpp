// Built by the web preset and run under node by the browser test: the standard library forms the
// web build adds behave as the standard says.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Failures are counted instead of ending the run, so one run reports them all; main turns the
// count into the exit code.
int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

struct ParseCase {
    const char* text;
    std::errc error;
    // How far the returned pointer moved: 0 when nothing matches, but the whole length for a
    // well-formed number that is out of range, such as 5 for 1e400.
    size_t used;
    double value; // the value after the call; an error leaves the -7 it had
};

void FromCharsFollowsTheStandard() {
    const ParseCase cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25", std::errc(), 5, -0.25},
        {"3.25xyz", std::errc(), 4, 3.25},
        {"1e3", std::errc(), 3, 1000},
        {"0x10", std::errc(), 1, 0}, // the general form reads no hexadecimal
        {" 1", std::errc::invalid_argument, 0, -7},
        {"+1", std::errc::invalid_argument, 0, -7},
        {"abc", std::errc::invalid_argument, 0, -7},
        {"", std::errc::invalid_argument, 0, -7},
        {"-", std::errc::invalid_argument, 0, -7},
        {"1e400", std::errc::result_out_of_range, 5, -7},
    };
    for (const auto& c : cases) {
        // No case parses to -7, so finding it afterwards proves that a failed call left the value
        // alone.
        float f = -7;
        auto r = std::from_chars(c.text, c.text + std::strlen(c.text), f);
        Expect(r.ec == c.error && static_cast<size_t>(r.ptr - c.text) == c.used &&
                   f == static_cast<float>(c.value),
               std::string("from_chars(float) of \"") + c.text + "\"");
    }
    double d = 0;
    // Far below the range of a float, so a double parser that went through float would lose the
    // value.
    const char* tiny = "1e-300";
    Expect(std::from_chars(tiny, tiny + 6, d).ec == std::errc() && d == 1e-300, "from_chars(double) 1e-300");
    const char* notANumber = "nan";
    // Starts as an ordinary number, so a NaN afterwards can only have come from the call.
    float nan = 0;
    Expect(std::from_chars(notANumber, notANumber + 3, nan).ec == std::errc() && std::isnan(nan),
           "from_chars nan");
}

// The significant digits of a number as written: those of its mantissa, leading zeros aside.
int SignificantDigits(const std::string& text) {
    int digits = 0;
    // Cuts off the exponent, whose digits must not count; without one, find_first_of returns npos
    // and substr keeps the whole text.
    for (char ch : text.substr(0, text.find_first_of("eE")))
        if (ch >= '0' && ch <= '9' && (digits > 0 || ch != '0')) ++digits;
    return digits;
}

void ToCharsWritesTheFewestDigitsThatReadBack() {
    for (float value : {0.1f, 1.0f / 3, 100.0f, 1e10f, -2.5f, 123456.79f, 1e-7f}) {
        char text[32];
        auto r = std::to_chars(text, text + sizeof text, value);
        // to_chars writes no terminating zero, so the string has to be built from the returned end
        // pointer.
        std::string written(text, r.ptr);
        Expect(r.ec == std::errc() && std::strtof(written.c_str(), nullptr) == value,
               "to_chars reads back: " + written);
        int digits = SignificantDigits(written);
        char fewer[32];
        std::snprintf(fewer, sizeof fewer, "%.*g", digits - 1, static_cast<double>(value));
        Expect(digits == 1 || std::strtof(fewer, nullptr) != value, "to_chars is the shortest: " + written);
    }
    // Two characters cannot hold 0.125 in any notation, so the call has to report an error.
    char small[2];
    Expect(std::to_chars(small, small + 2, 0.125f).ec == std::errc::value_too_large,
           "to_chars into too little room");
}

// The cases separate element order from length: {2} ranks above the longer {1, 9}, and length
// decides only when one vector is a prefix of the other.
void VectorsCompareLexicographically() {
    using V = std::vector<int>;
    Expect((V{1, 2} <=> V{1, 3}) < 0, "{1,2} < {1,3}");
    Expect((V{1, 2} <=> V{1, 2, 0}) < 0, "a prefix ranks below");
    Expect((V{2} <=> V{1, 9}) > 0, "the first difference decides");
    Expect((V{} <=> V{}) == 0, "empty equals empty");
}

} // namespace

int main() {
    FromCharsFollowsTheStandard();
    ToCharsWritesTheFewestDigitsThatReadBack();
    VectorsCompareLexicographically();
    std::printf("%s\n", failures ? "standard library gaps: FAILED" : "standard library gaps: ok");
    // The non-zero exit code lets the caller see a failure without reading the output.
    return failures ? 1 : 0;
}
