/*
 * Shared fixtures for the report tests: folder() finds the checked-in fixtures directory, read()
 * loads one of its files as UTF-8 and installTemplate() copies it into a TestFolder. alunos() and
 * rela3() describe two data files, and fillAlunos() and fillRela3() insert fixed rows into them.
 * The fill functions open the files by name, so they must run after the TestFolder has been
 * prepared with those schemas.
 */
#pragma once

// The small data files and templates the report tests share.

#include "platform/data_files.h"
#include "platform/database.h"
#include "test_folder.h"

#include <QFile>
#include <QTest>

namespace fixtures {

inline QString folder()
{
    return QFINDTESTDATA("fixtures");
}

inline QString read(const QString &name)
{
    QFile file(folder() + u'/' + name);
    // An unreadable or missing fixture yields an empty string, so installTemplate() writes an
    // empty file and the failure shows up later, in the golden comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Copies a fixture template into the program folder under another spelling, as the school's
// folders hold them.
inline void installTemplate(TestFolder &programFolder, const QString &fixture, const QString &asName)
{
    programFolder.writeText(asName, read(fixture));
}

inline platform::DataFileSchema alunos()
{
    // The same text type is used for every column, so each value in fillAlunos() is bound as a
    // string.
    const QString text = QString::fromLatin1(platform::textType);
    return {QStringLiteral("alunos.mdb"),
            {{QStringLiteral("CREATE TABLE ALUNOS (C1 %1, C2 %1, C3 %1, C4 %1, C6 %1, C7 %1, C8 %1, M29 %1, OBS %1)")
                  .arg(text)}}};
}

inline bool fillAlunos()
{
    platform::Database db(QStringLiteral("alunos.mdb"));
    // Each row holds nine strings, one per column in CREATE order. C1 is the key that the tests
    // select on, for example "0001" or "0003". Row 0004 has an empty third value, and only rows
    // 0001 and 0003 name a photograph.
    const QList<QStringList> rows{
        {"0001", "Zélia Prado", "2001-03-05", "Rua das Flores, 10", "Campinas", "SP", "13010-000", "foto1.jpg",
         "Prefere aulas à noite. Trouxe os documentos da matrícula no primeiro dia e pediu desconto para "
         "o irmão, que começa no próximo semestre."},
        {"0002", "álvaro Lima", "1999-12-31", "Av. Brasil, 200", "Santos", "SP", "11010-100", "", ""},
        {"0003", "Bruno Souza", "2005-07-20", "Rua Um, 1", "Sorocaba", "SP", "18010-001", "nenhuma.jpg", ""},
        {"0004", "Carla Dias", "", "Rua Dois, 22", "Jundiaí", "SP", "13201-002", "", ""},
        {"0005", "Édson Melo", "1988-01-02", "Rua Três, 333", "Itu", "SP", "13300-003", "", ""},
        {"0006", "Fábio Reis", "1990-06-15", "Rua Quatro, 4", "Salto", "SP", "13320-004", "", ""},
        {"0007", "Gisele Alves", "1995-09-09", "Rua Cinco, 55", "Indaiatuba", "SP", "13330-005", "", ""},
        {"0008", "Heitor Nunes", "2000-02-29", "Rua Seis, 6", "Valinhos", "SP", "13270-006", "", ""},
        {"0009", "Íris Costa", "2003-11-11", "Rua Sete, 77", "Vinhedo", "SP", "13280-007", "", ""},
        {"0010", "João Pedro", "2002-04-04", "Rua Oito, 8", "Americana", "SP", "13465-008", "", ""},
        {"0011", "Ana Júlia", "2004-08-08", "Rua Nove, 99", "Limeira", "SP", "13480-009", "", ""},
    };
    for (const QStringList &r : rows) {
        QVariantList values;
        for (const QString &v : r)
            values.append(v);
        // Stops at the first failed insert. Rows already written stay in the file.
        if (!db.exec(QStringLiteral("INSERT INTO ALUNOS VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), values))
            return false;
    }
    return true;
}

inline platform::DataFileSchema rela3()
{
    const QString text = QString::fromLatin1(platform::textType);
    // D5 is the only INTEGER column. Its values (15000, 123456, 50) match the text amounts in VP,
    // such as "150,00", "1.234,56" and ",5", read as centavos.
    return {QStringLiteral("Rela3.Mdb"),
            {{QStringLiteral("CREATE TABLE Rela3 (D3 %1, D4 %1, D5 INTEGER, D6 %1, D8 %1, D9 %1, VP %1)").arg(text)}}};
}

// Accounts of three plans, one of them written in two ways of case, and one account outside the
// period the tests select.
inline bool fillRela3()
{
    platform::Database db(QStringLiteral("Rela3.Mdb"));
    // The case variants "Mensalidades" and "mensalidades" test grouping. Row 00005 has an empty VP
    // and row 00007 a null one. Row 00008, dated 2024-04-01, falls outside the 2024-01-01 to
    // 2024-03-31 selection.
    const QList<QVariantList> rows{
        {"2024-01-10", "00001", 15000, "Mensalidade janeiro", "Mensalidades", "Zélia Prado", "150"},
        {"2024-02-10", "00002", 15000, "Mensalidade fevereiro", "mensalidades", "Zélia Prado", "150,00"},
        {"2024-01-05", "00003", 123456, "Aluguel da sala 2", "Aluguel", "Imobiliária Sol", "1.234,56"},
        {"2024-03-31", "00004", 50, "Tarifa", "Água e luz", "Companhia de Águas", ",5"},
        {"2024-01-20", "00005", 9990, "Conta de luz referente ao mês de dezembro, com a taxa de religação "
                                      "cobrada em separado pela companhia",
         "Água e luz", "Companhia de Luz", ""},
        {"2024-03-01", "00006", 15000, "Mensalidade março", "Mensalidades", "Álvaro Lima", "150"},
        {"2024-03-15", "00007", 15000, "Mensalidade março", "Mensalidades", "Bruno Souza", QVariant()},
        {"2024-04-01", "00008", 99999, "Fora do período", "Aluguel", "Imobiliária Sol", "999,99"},
    };
    // Each QVariantList is bound as it stands, with seven values for the seven columns.
    for (const QVariantList &r : rows)
        if (!db.exec(QStringLiteral("INSERT INTO Rela3 VALUES (?, ?, ?, ?, ?, ?, ?)"), r))
            return false;
    return true;
}

} // namespace fixtures
