#include "vehicle/car.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

namespace vehicle {

namespace {

// Cars built in this year or earlier count as old; the current date plays no part.
constexpr std::int32_t last_old_year = 2004;

// A number in plain decimal, whatever the locale: a sign and up to ten digits.
class Decimal {
public:
    explicit Decimal(std::int32_t number) {
        const char* const end =
            std::to_chars(digits_.data(), digits_.data() + digits_.size(), number).ptr;
        size_ = static_cast<std::size_t>(end - digits_.data());
    }

    // A piece of a line, as the strings are.
    operator std::string_view() const { return {digits_.data(), size_}; }

private:
    std::array<char, std::numeric_limits<std::int32_t>::digits10 + 2> digits_{};
    std::size_t size_ = 0;
};

// Writes one line, put together from its pieces, to stdout in one call: the
// line reaches stdout before the operation returns, and stdout's buffering
// decides when it goes out. A piece that does not fit (a long brand or model)
// is written on its own; strings go with their length, NUL bytes and all.
void write_line(std::initializer_list<std::string_view> pieces) {
    std::array<char, 128> line; // room for a usual line
    std::size_t used = 0;
    for (const std::string_view piece : pieces) {
        if (piece.size() > line.size() - used) {
            std::fwrite(line.data(), 1, used, stdout);
            used = 0;
            if (piece.size() > line.size()) {
                std::fwrite(piece.data(), 1, piece.size(), stdout);
                continue;
            }
        }
        piece.copy(line.data() + used, piece.size());
        used += piece.size();
    }
    std::fwrite(line.data(), 1, used, stdout);
}

} // namespace

Car::Car(std::int32_t year, std::string brand, std::string model, std::int32_t kms_driven)
    : year_(year), brand_(std::move(brand)), model_(std::move(model)), kms_driven_(kms_driven) {}

void Car::display_info() const {
    write_line({"brand: ", brand_, " model: ", model_, " Production year: ", Decimal(year_),
                " Kms driven: ", Decimal(kms_driven_), "\n"});
}

void Car::drive(std::int32_t distance) {
    if (distance > 0) {
        constexpr std::int32_t max_reading = std::numeric_limits<std::int32_t>::max();
        // With distance > 0, max_reading - distance cannot overflow, and the
        // sum is only formed when it fits, whatever the sign of the reading.
        kms_driven_ = kms_driven_ > max_reading - distance ? max_reading : kms_driven_ + distance;
    }
    write_line({"Samochod przejechal ", Decimal(kms_driven_), "kms\n"});
}

void Car::isold() const {
    write_line({year_ > last_old_year ? "The car is pretty new \n" : "The car is old\n"});
}

} // namespace vehicle
