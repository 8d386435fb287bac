// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The student's data form and the three operations of the student submenu:
// entering a new student on a free disk, viewing the record and updating it.
// Each ends by drawing the main screen and returns to the submenu.
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// The work area, the form with its labels and dots, and the message box.
void draw_student_form(State& st);
// The seven values of st.records.student on the form, each cut to its area.
void show_student_values(State& st);
// The form with the values and "Pulsa (INTRO)"; any key; the main screen.
void show_student_and_wait(State& st);
// Age, town, identity number and start date field by field, the course set,
// then the verification; "N" offers every field again (Enter keeps it).
// Every way out, Esc included, saves the record as it stands.
// `keep_on_empty`: an empty entry keeps the value (update mode).
void enter_student_data(State& st, bool keep_on_empty);

Place view_student(State& st);
Place update_student(State& st);
// On a free disk: the name and the typed fields emptied, then the entry. On
// a disk that belongs to a student: a warning, then the stored data.
Place introduce_student(State& st);

}  // namespace korva
