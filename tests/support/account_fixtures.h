#pragma once

#include "accounts/records/conta.h"

#include <QTest>

// One open account to pay, due 15/03/2024, 100,00, stored as number 000001. Its operation in lower
// case settles without the cash question, so a settlement test needs no scripted answer for it.
inline void umaContaAPagar()
{
    accounts::Conta c;
    c.D1 = QStringLiteral("pagar");
    c.D2 = QDate(2024, 1, 2);
    c.D3 = QDate(2024, 3, 15);
    c.D5 = platform::Money::fromUnits(10000);
    c.D6 = QStringLiteral("Aluguel da sala");
    c.BX = accounts::contaAberta;
    QVERIFY(accounts::incluiConta(c).ok());
}
