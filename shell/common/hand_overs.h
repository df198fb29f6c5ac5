#pragma once

#include <QString>

namespace shell {

// The windows of different subsystems never include each other: a window that hands something
// to another finds it through the window registry and talks to it through one of these.

// The contract window is slow to open: the entry shows the hourglass, and the window puts the
// normal pointer back when its first field gets the focus (a window already open puts it back at
// once). The pointer is only set when a contract window exists to restore it.
class RestauraPonteiro {
public:
    virtual ~RestauraPonteiro() = default;
    virtual void restauraPonteiroNoPrimeiroCampo() = 0;
};

// What the enrolment window offers the student window: it takes the student's number and name
// into its fields, as if typed, without looking them up.
class RecebeAluno {
public:
    virtual ~RecebeAluno() = default;
    virtual void recebeAluno(const QString &numero, const QString &nome) = 0;
};

// What the settlement window offers the account search: the account of that control number
// (already written with its six digits), loaded and shown modal over the search, which stays
// blocked until the settlement window closes.
class MostraContaNaBaixa {
public:
    virtual ~MostraContaNaBaixa() = default;
    virtual void mostraConta(const QString &controle) = 0;
};

// What the account search offers the settlement window: after a change, a deletion or a
// settlement, the search's end date becomes today's date when it holds no valid date; nothing
// else of the search changes (its list keeps the rows of its last search).
class DataFinalDaBusca {
public:
    virtual ~DataFinalDaBusca() = default;
    virtual void CorrigeDataFinal() = 0;
};

// What the contract search offers the contract window: the code of the contract the user chose,
// which the window loads as if the code had been typed into its hidden code field and left. A
// code no contract bears leaves the window as it is.
class RecebeContrato {
public:
    virtual ~RecebeContrato() = default;
    virtual void recebeContrato(const QString &codigo) = 0;
};

} // namespace shell
