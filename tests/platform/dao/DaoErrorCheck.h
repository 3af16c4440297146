// Checks a refusal by its reason: the call must throw a CDaoException with the given error code, so a
// failure for another reason (a lock, a missing file) does not pass for the one the test is about.
#pragma once

#include "platform/dao/CDaoException.h"

#include <gtest/gtest.h>

#include <utility>

template <typename Call> testing::AssertionResult ThrowsDaoError(Call &&call, long code) {
    try {
        std::forward<Call>(call)();
    } catch (const CDaoException &error) {
        if (error.GetErrorCode() == code)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "error " << error.GetErrorCode() << " (" << error.what() << "), expected " << code;
    }
    return testing::AssertionFailure() << "nothing thrown, expected error " << code;
}
