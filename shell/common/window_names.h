#pragma once

#include <QString>
#include <QStringList>

// The name of every window, as the window registry knows it. A name typed twice is a name mistyped
// once, and the registry says nothing about a name nobody registered: write each one here and use
// the constant. Each subsystem has its own namespace, inline so that `janelas::ALUNOS` reads short.
namespace janelas {

inline namespace principal {
// Made by the program's start and by the routines that call them; never opened by name.
inline const QString VERI = QStringLiteral("VERI");
inline const QString Cale = QStringLiteral("Cale");
inline const QString Posi = QStringLiteral("Posi");

inline const QString INICIO = QStringLiteral("INICIO");
inline const QString ini2 = QStringLiteral("ini2");
inline const QString OPERA8 = QStringLiteral("OPERA8");
inline const QString OPERA2 = QStringLiteral("OPERA2");
inline const QString OPERA = QStringLiteral("OPERA");
inline const QString uso = QStringLiteral("uso");
inline const QString CADEMPE = QStringLiteral("CADEMPE");
inline const QString lay = QStringLiteral("lay");
} // namespace principal

inline namespace cadastros {
inline const QString ALUNOS = QStringLiteral("ALUNOS");
inline const QString PESALUNO = QStringLiteral("PESALUNO");
inline const QString INSTRUTO = QStringLiteral("INSTRUTO");
inline const QString CDHORA = QStringLiteral("CDHORA");
inline const QString HORA = QStringLiteral("HORA");
} // namespace cadastros

inline namespace contas {
inline const QString Contas = QStringLiteral("Contas");
inline const QString bxx = QStringLiteral("bxx");
inline const QString C2 = QStringLiteral("C2");
} // namespace contas

inline namespace matricula {
inline const QString MATRI = QStringLiteral("MATRI");
inline const QString Carne = QStringLiteral("Carne");
inline const QString Estati = QStringLiteral("Estati");
} // namespace matricula

inline namespace buscas_de_contas {
inline const QString BUSCON = QStringLiteral("BUSCON");
inline const QString CONBX = QStringLiteral("CONBX");
inline const QString CONCLIE = QStringLiteral("CONCLIE");
inline const QString BUSPLA = QStringLiteral("BUSPLA");
} // namespace buscas_de_contas

inline namespace caixa {
inline const QString RECIBO = QStringLiteral("RECIBO");
inline const QString BUSRECI = QStringLiteral("BUSRECI");
inline const QString CAIXA = QStringLiteral("CAIXA");
inline const QString BUSCAIXA = QStringLiteral("BUSCAIXA");
inline const QString Impecx = QStringLiteral("Impecx");
} // namespace caixa

inline namespace relatorios_de_contas {
inline const QString Impecon = QStringLiteral("Impecon");
inline const QString IMPECON2 = QStringLiteral("IMPECON2");
inline const QString IMPECON3 = QStringLiteral("IMPECON3");
inline const QString IMPECON4 = QStringLiteral("IMPECON4");
} // namespace relatorios_de_contas

inline namespace contratos {
inline const QString contra = QStringLiteral("contra");
inline const QString peconsi = QStringLiteral("peconsi");
} // namespace contratos

inline namespace agenda {
inline const QString TELE = QStringLiteral("TELE");
inline const QString ageimpe = QStringLiteral("ageimpe");
} // namespace agenda

inline namespace manutencao {
inline const QString AUTO = QStringLiteral("AUTO");
inline const QString msn = QStringLiteral("msn");
inline const QString CONTRA1 = QStringLiteral("CONTRA1");
inline const QString REPARA = QStringLiteral("REPARA");
inline const QString CADSENHA = QStringLiteral("CADSENHA");
inline const QString SENHA = QStringLiteral("SENHA");
inline const QString SENHA2 = QStringLiteral("SENHA2");
} // namespace manutencao

// Every window opened by name, built or not (VERI, Cale and Posi are not).
inline QStringList todas()
{
    return {INICIO,  ini2,    OPERA8,   OPERA2,   OPERA,   uso,      CADEMPE, lay,     ALUNOS,  PESALUNO,
            INSTRUTO, CDHORA, HORA,     Contas,   bxx,     C2,       MATRI,   Carne,   Estati,  BUSCON,
            CONBX,   CONCLIE, BUSPLA,   RECIBO,   BUSRECI, CAIXA,    BUSCAIXA, Impecx, Impecon, IMPECON2,
            IMPECON3, IMPECON4, contra, peconsi,  TELE,    ageimpe,  AUTO,    msn,     CONTRA1, REPARA,
            CADSENHA, SENHA,  SENHA2};
}

// The windows no subsystem registers yet: a menu entry may name one and, until it is built, does
// nothing. Take a window off this list in the change that registers it.
inline QStringList naoConstruidas()
{
    return {};
}

} // namespace janelas
