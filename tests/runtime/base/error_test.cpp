// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <cerrno>
#include <type_traits>

#include "runtime/base/error.hpp"
#include "runtime/base/error_texts.hpp"
#include "support/run_error.hpp"

namespace korva {
namespace {

// Checks how failures turn into a RunError that carries a code, a location and, through
// error_cause, a text for the user. The run-time tests raise errors from errno values, from a
// failed allocation or directly, and look at what the catch receives. The static_asserts after
// them need no run: they prove at compile time that the location checks reject bad number blocks
// and that a code and a location cannot be exchanged.
TEST(ErrorTable, OperatingSystemFailuresMapToRunTimeCodes) {
    struct Case {
        // Several system errors share one code, such as ENXIO, ENODEV and ENOMEDIUM with 71, so
        // the errno cannot be found again from the code alone.
        int errno_value;
        int code;
    } cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76},   {EMFILE, 67},      {EACCES, 75}, {EPERM, 75},  {ENOMEM, 7},
        {EXDEV, 74},  {EROFS, 70},     {ENXIO, 71},       {ENODEV, 71}, {ENOMEDIUM, 71}, {EIO, 72},
        {ENOSPC, 61}, {EDQUOT, 61},    {ETIMEDOUT, 24},   {ENAMETOOLONG, 64}, {EINVAL, 51}, {ENFILE, 51},
        {EBUSY, 51},  {EFBIG, 61},
    };
    for (const Case& c : cases) EXPECT_EQ(error_code_for_errno(c.errno_value), c.code) << "errno " << c.errno_value;
}

TEST(ErrorTable, RaisedErrorsCarryCodeAndLocation) {
    try {
        raise_errno(EROFS, 420_loc);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, 70);
        // The location is the caller's own number, passed through unchanged; the errno decides the
        // code only.
        EXPECT_EQ(e.location, 420_loc);
    }
}

TEST(MemoryChecked, AnAllocationFailureBecomesError7AndAllElsePassesThrough) {
    // Without a failure the wrapper hands back the callable's own result.
    EXPECT_EQ(memory_checked(501_loc, [] { return 42; }), 42);
    try {
        // The body only throws, so the return type is written out; deduced, it would be void and
        // not the int of the call above.
        memory_checked(501_loc, []() -> int { throw std::bad_alloc(); });
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::out_of_memory);
        EXPECT_EQ(e.location, 501_loc);
    }
    try {
        // The inner error has a location unlike the wrapper's: 77 must come out and not 501, which
        // shows that a RunError is not wrapped a second time.
        memory_checked(501_loc, [] { raise_error(err::disk_full, 77_loc); });
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::disk_full) << "other run-time errors keep their code";
        EXPECT_EQ(e.location, 77_loc);
    }
}

TEST(ErrorCause, AFileTheNetworkServerNoLongerKnowsHasACauseOfItsOwn) {
    // ESTALE and ENXIO share the code drive_not_ready but differ in their cause, so the text must
    // depend on more than the code. A RunError built from the code alone could not tell the two
    // apart.
    const struct {
        int os_error, code;
        std::string_view cause;
    } cases[] = {
        {ESTALE, err::drive_not_ready, "fichero cambiado en el servidor de red; vuelva a abrir el disco"},
        {ENXIO, err::drive_not_ready, "unidad no preparada"},
        {ENOSPC, err::disk_full, "disco lleno"},
    };
    for (const auto& c : cases) {
        try {
            raise_errno(c.os_error, 12_loc);
            FAIL() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, c.code) << c.os_error;
            EXPECT_EQ(error_cause(e), c.cause) << c.os_error;
        }
    }
}

// The checks each room runs on its location numbers refuse what they must.
static_assert(loc::blocks_fit({100, 199}, {{100, 2}, {102, 1}, {199, 1}}));
// A block is its first number and its length: {100, 2} takes 100 and 101, so it meets {101, 1} but
// not the {102, 1} of the assert above.
static_assert(!loc::blocks_fit({100, 199}, {{100, 2}, {101, 1}}), "two blocks share 101");
// {198, 3} takes 198, 199 and 200, one more than the range, whose last number 199 still belongs to
// it.
static_assert(!loc::blocks_fit({100, 199}, {{198, 3}}), "a block runs past its range");
static_assert(!loc::blocks_fit({100, 199}, {{99, 1}}), "a number below its range");
static_assert(!loc::blocks_fit({100, 199}, {{150, 0}}), "an empty block");
static_assert(loc::ranges_apart({{100, 199}, {200, 299}, {990, 999}}));
static_assert(!loc::ranges_apart({{100, 199}, {150, 160}}), "one range inside another");
// Both ends belong to a range, so 339 would lie in the two at once.
static_assert(!loc::ranges_apart({{300, 339}, {339, 399}}), "ranges sharing their ends");

// A location is a type of its own: code and location cannot change places,
// and a bare number is no location.
template <class Code, class Where>
concept raises = requires(Code code, Where where) {
    // The call is never made; the concept only asks whether it would compile for these types.
    raise_error(code, where);
};
template <class Where>
concept raises_errno_at = requires(Where where) {
    raise_errno(EIO, where);
};
static_assert(raises<int, Location>);
static_assert(!raises<Location, int>, "code and location swapped");
static_assert(!raises<Location, Location> && !raises<int, int>);
static_assert(raises_errno_at<Location> && !raises_errno_at<int>);
static_assert(std::is_constructible_v<RunError, int, Location>);
static_assert(!std::is_constructible_v<RunError, Location, int> && !std::is_constructible_v<RunError, int, int>);
// Neither direction happens silently: a number becomes a location by Location{n} or the _loc
// suffix, and goes back through location_number.
static_assert(!std::is_convertible_v<int, Location> && !std::is_convertible_v<Location, int>);
// A block's places count on from its first.
static_assert(location_number(Location{330} + 7) == 337);
// The lambda runs during compilation. The left side of && is evaluated first, so the second
// comparison sees the object already raised to 421 and proves that ++ changes it as well as
// returning the new value.
static_assert([] {
    Location at{420};
    return ++at == Location{421} && at == 421_loc;
}());

}  // namespace
}  // namespace korva
