#pragma once

#include <QString>

class QWidget;

namespace shell {

// The module a menu entry tests before it opens a window; empty for the windows every user may
// open. The same window is guarded by the same module from every menu, tile, key and sub-menu.
QString moduloDaJanela(const QString &janela);

// A menu entry: shows the window modeless, bringing an open one forward, after the permission
// test. Without the permission, or before the window exists in this build, nothing happens and
// nothing is said.
void abrePeloMenu(const QString &janela);

// The contract window is slow to open: the entry shows the hourglass, and the window puts the
// normal pointer back when its first field gets the focus. The pointer is only set when a
// contract window exists to restore it.
class RestauraPonteiro {
public:
    virtual ~RestauraPonteiro() = default;
    virtual void restauraPonteiroNoPrimeiroCampo() = 0;
};
void abreContrato();

// What the enrolment window offers the student window: it takes the student's number and name
// into its fields, as if typed, without looking them up.
class RecebeAluno {
public:
    virtual ~RecebeAluno() = default;
    virtual void recebeAluno(const QString &numero, const QString &nome) = 0;
};

// The manual program beside the system, in the program folder; started directly, never through a
// shell. Nothing is said when it is missing.
inline const QString programaManual = QStringLiteral("Ajuda");
inline const QString enderecoVideoAulas = QStringLiteral("https://www.vesdra.com.br/video-aulas");
inline const QString enderecoSuporte = QStringLiteral("https://www.vesdra.com.br/atendimento");

void abreManual();
void abreVideoAulas();
void abreSuporte();

} // namespace shell
