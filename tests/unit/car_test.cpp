// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT

#include "vehicle/car.hpp"

#include <gtest/gtest.h>

#include "temp_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

using vehicle::Car;
using namespace std::string_literals;

#ifdef _WIN32
constexpr int binary_mode = O_BINARY;
#else
constexpr int binary_mode = 0;
#endif

constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

// Names each case of a table after its `name` field, so a failure says which row broke.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Points standard output at a temporary file for the length of a test, so
// each test sees exactly the bytes the operations under test wrote. The C
// stream is fully buffered meanwhile, whatever it was before (a terminal
// makes it line-buffered), so that only a flush of the operations' own puts
// a line in the file before the test flushes it.
class CarOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // Binary, as the test compares bytes: text mode on Windows would
        // write each newline as CR LF.
        const int file =
            open(file_.name().c_str(), O_WRONLY | O_CREAT | O_TRUNC | binary_mode, 0600);
        ASSERT_NE(file, -1) << "cannot create " << file_.name();
        std::fflush(stdout);
        saved_ = dup(fileno(stdout));
        const bool redirected = saved_ != -1 && dup2(file, fileno(stdout)) != -1;
        close(file);
        ASSERT_TRUE(redirected) << "cannot point standard output at " << file_.name();
        ASSERT_EQ(std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ), 0);
    }
    void TearDown() override {
        std::fflush(stdout);
        // GoogleTest prints a failure to standard output too, so the file
        // holds it, past what the test took: pass it on to the real one.
        const std::string printed = not_taken();
        if (saved_ != -1) {
            dup2(saved_, fileno(stdout));
            close(saved_);
        }
        std::clearerr(stdout);
        std::fwrite(printed.data(), 1, printed.size(), stdout);
    }

    // Returns what was written since the last call.
    std::string take() {
        EXPECT_EQ(std::fflush(stdout), 0);
        std::string text = not_taken();
        taken_ += text.size();
        return text;
    }

    // Whether a line reached the file that the test has not flushed there.
    [[nodiscard]] bool flushed_on_its_own() const { return !not_taken().empty(); }

private:
    // What the file holds past what was taken, read through a stream of its own.
    [[nodiscard]] std::string not_taken() const {
        std::ifstream reader(file_.name(), std::ios::binary);
        EXPECT_TRUE(reader) << "cannot read " << file_.name();
        reader.seekg(static_cast<std::streamoff>(taken_));
        return {std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
    }

    unit::TempFile file_;
    int saved_ = -1;
    std::size_t taken_ = 0;
};

TEST_F(CarOutput, ConstructingAndDestroyingWritesNothing) {
    std::optional<Car> car(std::in_place, 1920, "Fiat", "136p", 2552);
    car.reset();
    EXPECT_EQ(take(), "");
}

TEST_F(CarOutput, KeepsItsOwnCopiesOfTheCallersStrings) {
    std::string brand = "Fiat";
    std::string model = "136p";
    const Car car(1920, brand, model, 2552);
    EXPECT_EQ(brand, "Fiat");
    EXPECT_EQ(model, "136p");

    // Changing the caller's strings afterwards must not reach the car.
    brand = "Tesla";
    model = "2.0";
    car.display_info();
    EXPECT_EQ(take(), "brand: Fiat model: 136p Production year: 1920 Kms driven: 2552\n");
}

struct DescriptionCase {
    const char* name;
    std::int32_t year;
    std::string brand;
    std::string model;
    std::int32_t kms_driven;
    std::string expected;

    friend void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }
};

class Description : public CarOutput, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(Description, WritesOneLineWithEveryField) {
    const DescriptionCase& c = GetParam();
    const Car car(c.year, c.brand, c.model, c.kms_driven);
    car.display_info();
    EXPECT_EQ(take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, Description,
    ::testing::Values(
        DescriptionCase{"ModelThatLooksLikeANumber", 2018, "Tesla", "2.0", 25525,
                        "brand: Tesla model: 2.0 Production year: 2018 Kms driven: 25525\n"},
        // The separator space still follows an empty value, doubling the spaces.
        DescriptionCase{"EmptyBrandAndModel", 1999, "", "", 0,
                        "brand:  model:  Production year: 1999 Kms driven: 0\n"},
        DescriptionCase{"NegativeNumbers", -44, "Fiat", "126p", int_min,
                        "brand: Fiat model: 126p Production year: -44 Kms driven: -2147483648\n"},
        // Brand and model are bytes, printed whole: an embedded NUL does not
        // cut them short and non-ASCII bytes pass through unchanged.
        DescriptionCase{"EmbeddedNulAndNonAsciiBytes", 1978, "Sko\0da"s, "\xC5\xBBuk \xff", 7,
                        "brand: Sko\0da model: \xC5\xBBuk \xff Production year: 1978 "
                        "Kms driven: 7\n"s},
        // Lines longer than the few dozen bytes of a usual one, and values
        // longer than a whole usual line, come out whole and in order.
        DescriptionCase{"LongBrandAndModel", 1999, std::string(100, 'b'), std::string(100, 'm'),
                        1550,
                        "brand: " + std::string(100, 'b') + " model: " + std::string(100, 'm') +
                            " Production year: 1999 Kms driven: 1550\n"},
        DescriptionCase{"BrandAndModelLongerThanALine", 1999, std::string(1000, 'b'),
                        std::string(5000, 'm'), 1550,
                        "brand: " + std::string(1000, 'b') + " model: " + std::string(5000, 'm') +
                            " Production year: 1999 Kms driven: 1550\n"}),
    case_name<DescriptionCase>);

// A line is put together in a buffer of its own, and each piece (a label, a
// brand or model, a number) may meet its end. Growing the brand, then the
// model, one byte at a time moves every piece after it across each offset,
// past several buffers' worth, with the longest number there is
// (-2147483648) in both numeric fields. Only the whole line shows a piece
// cut short, doubled, or written one byte past the buffer.
TEST_F(CarOutput, DescriptionIsWholeWhereverItsPiecesMeetTheBufferEnd) {
    constexpr std::size_t longest_value = 600;
    const std::string number = std::to_string(int_min);
    for (const bool growing_brand : {true, false}) {
        for (std::size_t length = 0; length <= longest_value; ++length) {
            const std::string grown(length, growing_brand ? 'b' : 'm');
            const std::string brand = growing_brand ? grown : "B";
            const std::string model = growing_brand ? "M" : grown;
            const Car car(int_min, brand, model, int_min);
            car.display_info();
            std::string expected = "brand: ";
            expected.append(brand).append(" model: ").append(model);
            expected.append(" Production year: ").append(number);
            expected.append(" Kms driven: ").append(number).append("\n");
            ASSERT_EQ(take(), expected)
                << (growing_brand ? "brand" : "model") << " of " << length << " bytes";
        }
    }
}

struct DriveCase {
    const char* name;
    std::int32_t start;
    std::int32_t distance;
    std::string expected;

    friend void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }
};

class Drive : public CarOutput, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(Drive, ReportsTheReadingAfterDriving) {
    const DriveCase& c = GetParam();
    Car car(1920, "Fiat", "136p", c.start);
    car.drive(c.distance);
    EXPECT_EQ(take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, Drive,
    ::testing::Values(
        DriveCase{"PositiveDistanceIsAdded", 2552, 300, "Samochod przejechal 2852kms\n"},
        DriveCase{"SmallestPositiveDistanceIsAdded", 2552, 1, "Samochod przejechal 2553kms\n"},
        DriveCase{"ZeroChangesNothing", 2552, 0, "Samochod przejechal 2552kms\n"},
        DriveCase{"NegativeChangesNothing", 2552, -300, "Samochod przejechal 2552kms\n"},
        DriveCase{"MostNegativeChangesNothing", 2552, int_min, "Samochod przejechal 2552kms\n"},
        DriveCase{"NegativeReadingGrows", -100, 30, "Samochod przejechal -70kms\n"},
        // Near the top the reading stops at the largest value instead of wrapping.
        DriveCase{"ReachesTheTopExactly", int_max - 100, 100,
                  "Samochod przejechal 2147483647kms\n"},
        DriveCase{"SaturatesOneAboveTheTop", int_max - 100, 101,
                  "Samochod przejechal 2147483647kms\n"},
        DriveCase{"SaturatesFromTheTop", int_max, int_max, "Samochod przejechal 2147483647kms\n"},
        // The guard must not overflow either when the reading is negative.
        DriveCase{"LowestReadingLongestDistance", int_min, int_max, "Samochod przejechal -1kms\n"},
        DriveCase{"NegativeReadingLongestDistance", -1, int_max,
                  "Samochod przejechal 2147483646kms\n"}),
    case_name<DriveCase>);

TEST_F(CarOutput, RepeatedDrivesAccumulate) {
    Car car(1999, "Lamborghini", "234", 1550);
    car.drive(200);
    car.drive(-50);
    car.drive(250);
    car.drive(0);
    EXPECT_EQ(take(), "Samochod przejechal 1750kms\n"
                      "Samochod przejechal 1750kms\n"
                      "Samochod przejechal 2000kms\n"
                      "Samochod przejechal 2000kms\n");

    // Driving changes the reading that the description shows too.
    car.display_info();
    EXPECT_EQ(take(), "brand: Lamborghini model: 234 Production year: 1999 Kms driven: 2000\n");
}

TEST_F(CarOutput, ReadingStaysAtTheTopOnceSaturated) {
    Car car(2018, "Tesla", "2.0", int_max - 1);
    car.drive(5);
    car.drive(5);
    EXPECT_EQ(take(), "Samochod przejechal 2147483647kms\n"
                      "Samochod przejechal 2147483647kms\n");
}

// No line is flushed on its own: the stream's buffering decides when the
// report goes out, so a run can write it in one go.
TEST_F(CarOutput, OperationsNeverFlush) {
    Car car(1920, "Fiat", "136p", 2552);
    car.display_info();
    EXPECT_FALSE(flushed_on_its_own()) << "display_info flushed stdout";
    car.drive(300);
    EXPECT_FALSE(flushed_on_its_own()) << "drive flushed stdout";
    car.isold();
    EXPECT_FALSE(flushed_on_its_own()) << "isold flushed stdout";
    EXPECT_EQ(take(), "brand: Fiat model: 136p Production year: 1920 Kms driven: 2552\n"
                      "Samochod przejechal 2852kms\n"
                      "The car is old\n");
}

struct VerdictCase {
    const char* name;
    std::int32_t year;
    std::string expected;

    friend void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
};

class Verdict : public CarOutput, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdict, JudgesAgeAgainstTheYear2004) {
    const VerdictCase& c = GetParam();
    const Car car(c.year, "Fiat", "136p", 2552);
    car.isold();
    EXPECT_EQ(take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Years, Verdict,
    ::testing::Values(VerdictCase{"LastOldYear", 2004, "The car is old\n"},
                      // The "new" verdict keeps its trailing space before the newline.
                      VerdictCase{"FirstNewYear", 2005, "The car is pretty new \n"},
                      VerdictCase{"NegativeYearIsOld", -1, "The car is old\n"},
                      VerdictCase{"LowestYearIsOld", int_min, "The car is old\n"},
                      VerdictCase{"HighestYearIsNew", int_max, "The car is pretty new \n"}),
    case_name<VerdictCase>);

} // namespace
