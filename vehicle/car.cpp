// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT

#include "vehicle/car.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace vehicle {

namespace {

// Cars built in this year or earlier count as old; the current date plays no part.
constexpr std::int32_t last_old_year = 2004;

// One line of the report, put together in a small buffer and handed to
// stdout in one call by hand_over(): the line reaches stdout before the operation
// returns, and stdout's buffering decides when it goes out. Text that does not
// fit (a long brand or model) goes out in pieces; strings go with their
// length, NUL bytes and all. Numbers are plain decimal, whatever the locale.
class Line {
public:
    Line& operator<<(std::string_view text) {
        if (text.size() > room()) {
            hand_over();
            if (text.size() > buffer_.size()) {
                std::fwrite(text.data(), 1, text.size(), stdout);
                return *this;
            }
        }
        std::memcpy(next(), text.data(), text.size());
        used_ += text.size();
        return *this;
    }

    Line& operator<<(std::int32_t number) {
        // A sign and ten digits.
        constexpr std::size_t longest = std::numeric_limits<std::int32_t>::digits10 + 2;
        if (longest > room()) {
            hand_over();
        }
        const char* const end = std::to_chars(next(), next() + room(), number).ptr;
        used_ = static_cast<std::size_t>(end - buffer_.data());
        return *this;
    }

    // A char would be taken for a number.
    Line& operator<<(char) = delete;

    void hand_over() {
        std::fwrite(buffer_.data(), 1, used_, stdout);
        used_ = 0;
    }

private:
    [[nodiscard]] std::size_t room() const { return buffer_.size() - used_; }
    char* next() { return buffer_.data() + used_; }

    std::array<char, 128> buffer_; // room for a usual line
    std::size_t used_ = 0;
};

} // namespace

Car::Car(std::int32_t year, std::string brand, std::string model, std::int32_t kms_driven)
    : year_(year), brand_(std::move(brand)), model_(std::move(model)), kms_driven_(kms_driven) {}

void Car::display_info() const {
    Line line;
    line << "brand: " << brand_ << " model: " << model_ << " Production year: " << year_
         << " Kms driven: " << kms_driven_ << "\n";
    line.hand_over();
}

void Car::drive(std::int32_t distance) {
    if (distance > 0) {
        constexpr std::int32_t max_reading = std::numeric_limits<std::int32_t>::max();
        // With distance > 0, max_reading - distance cannot overflow, and the
        // sum is only formed when it fits, whatever the sign of the reading.
        kms_driven_ = kms_driven_ > max_reading - distance ? max_reading : kms_driven_ + distance;
    }
    Line line;
    line << "Samochod przejechal " << kms_driven_ << "kms\n";
    line.hand_over();
}

void Car::isold() const {
    Line line;
    line << (year_ > last_old_year ? "The car is pretty new \n" : "The car is old\n");
    line.hand_over();
}

} // namespace vehicle
