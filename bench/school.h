#pragma once

// The school the bench times its actions in: many students, ten accounts each (one student with a
// long history of 200), a thousand classes, fifty instructors, the enrolments, contracts, the
// agenda's contacts, receipts and the cash book, stored through the records' column tables.

#include "platform/database.h"
#include "platform/data_files.h"
#include "platform/record_table.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace contracts {
struct Contrato;
}

namespace bench {

QString studentNumber(int student);
QString studentName(int student);

// The student whose accounts "< Busca" reads: one with a long history, among the others.
constexpr int busyStudent = 0;
constexpr int accountsOfBusyStudent = 200;
constexpr int enrolmentsOfBusyStudent = 5;
constexpr int accountsPerStudent = 10;
constexpr int classes = 1000;
constexpr int instructors = 50;
// One contract for every fifth student, saved over two years: a month holds about a 24th of them.
constexpr int studentsPerContract = 5;
inline const QDate firstContractDay{2023, 1, 1};
constexpr int contractDays = 730;
// The agenda: one contact for every five students, each with this many history lines, called back
// on a day of one year and scheduled by one of a few staff members.
constexpr int linesPerContact = 3;
constexpr int schedulers = 20;
int contactsOf(int students);
QString contactName(int c);
QDate returnDateOf(int c);
QString schedulerOf(int c);
// Typed into the search window: part of a number that a few names hold at every size from 130
// students on ("Aluno 000012 da Silva", "Aluno 000120 da Silva" to "Aluno 000129 da Silva").
inline const QString searchedText = QStringLiteral("00012");

// The cash book: a posting for every account settled or receipt issued, spread over the days of
// three years, a debit and a credit in turn.
constexpr int cashDays = 1000;
inline const QDate firstCashDay{2022, 1, 3};
int cashEntries(int students);
QDate cashDayOf(int entry);

QString classCode(int turma);
QString courseOf(int turma);

QList<platform::DataFileSchema> everyDataFile();

QDate contractDay(int contract);
contracts::Contrato contractOf(int contract);

// One receipt per student, spread over a year, as a school issues them.
QDate receiptDay(int receipt);

// The first of a student's accounts (the busy student's 200 come first, then ten each).
QString firstAccountOf(int student);

// The accounts the school starts with.
constexpr int accountsOf(int students)
{
    return students * accountsPerStudent + accountsOfBusyStudent - accountsPerStudent;
}

// Rows added through a record's column table, in one transaction.
template <class R>
bool store(const platform::RecordTable<R> &table, int count, const std::function<R(int)> &row)
{
    platform::Database db(table.file);
    platform::Transaction tx(db);
    const QString insert = table.insertStatement();
    for (int i = 0; i < count; ++i) {
        if (!db.exec(insert, table.values(row(i))))
            return false;
    }
    return tx.commit();
}

// Every data file made in the program folder, and the school stored in them.
bool makeSchool(int students);

} // namespace bench
