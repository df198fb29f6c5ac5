#pragma once

// Times the student list (template R1.rpt) printed to PDF by the report engine, beside a plain
// QPainter loop drawing the same rows in the same places to a PDF: pages per second and the peak
// memory of each.
//
// The program folder must already hold the students' file (alunos.mdb) with `students` students,
// and the platform services must be installed (the report reads today's date from them). The
// template is copied from the source tree into the program folder. Prints one table; answers 0,
// or 1 when a print fails or the two disagree on the number of pages.
int benchReports(int students, int repetitions);
