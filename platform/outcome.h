#pragma once

#include "platform/database.h"

#include <utility>

namespace platform {

// What a record's read hands back: the value read, or how the read failed. A failed read still
// carries an empty value, so a caller that only shows a list can show it empty — but it has to
// look at the outcome to do so, since the result cannot be dropped unread.
template <class T>
class [[nodiscard]] ReadResult {
public:
    ReadResult(T value) : m_value(std::move(value)) {}
    ReadResult(const DataStatus &status, T value) : m_value(std::move(value)), m_status(status) {}
    // The outcome of the last statement of an operation, with what it read.
    ReadResult(const Database &db, T value) : ReadResult(db.status(), std::move(value)) {}

    static ReadResult failed(const DataStatus &status) { return ReadResult(status, T{}); }

    bool ok() const { return m_status.ok(); }
    const DataStatus &status() const { return m_status; }
    const T &value() const { return m_value; }
    T &value() { return m_value; }
    const T &operator*() const { return m_value; }
    const T *operator->() const { return &m_value; }

private:
    T m_value;
    DataStatus m_status;
};

// What a record's write hands back: done, or how it failed (nothing was written then).
class [[nodiscard]] WriteResult {
public:
    WriteResult() = default;
    WriteResult(const DataStatus &status) : m_status(status) {}
    WriteResult(const Database &db) : m_status(db.status()) {}

    bool ok() const { return m_status.ok(); }
    const DataStatus &status() const { return m_status; }

private:
    DataStatus m_status;
};

} // namespace platform
