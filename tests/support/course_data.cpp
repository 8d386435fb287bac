// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/course_data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "exercises/content/exam.hpp"

namespace korva::exercises {

// Collects texts until the first one comes back, and leaves that repeat out. After 64 without a
// repeat it records a test failure but still returns what it has.
std::vector<SpeedVariant> exam_texts(TextSet set) {
    constexpr int most = 64;
    std::vector<SpeedVariant> texts{exam_text_for(0, set)};
    for (int done = 1; done < most; ++done) {
        SpeedVariant next = exam_text_for(done, set);
        if (next.text == texts.front().text) return texts;
        texts.push_back(next);
    }
    ADD_FAILURE() << "the examination texts do not come round again within " << most;
    return texts;
}

// The reference points into the control_keys() table; a missing key throws.
const KeyCap& altgr_key() {
    for (const KeyCap& k : control_keys())
        if (k.role == KeyRole::altgr) return k;
    throw std::logic_error("no AltGr key among the control keys");
}

}  // namespace korva::exercises
