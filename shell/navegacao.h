#pragma once

#include "shell/common/hand_overs.h"
#include "shell/common/window_names.h"

#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

namespace shell {

// The module a menu entry tests before it opens a window; empty for the windows every user may
// open. The same window is guarded by the same module from every menu, tile, key and sub-menu.
QString moduloDaJanela(const QString &janela);

// A menu entry: shows the window modeless, bringing an open one forward, after the permission
// test. Without the permission, or before the window exists in this build, nothing happens and
// nothing is said. The contract window opens as abreContrato() opens it.
void abrePeloMenu(const QString &janela);

// The property that names the window a button or menu action opens, so the entries of the main
// windows can be checked against the window registry.
inline constexpr char propriedadeJanela[] = "janela";

// A menu action of `menu` (a menu or the menu bar) that opens `janela` through abrePeloMenu().
QAction *entradaDeMenu(QWidget *menu, const QString &texto, const QString &janela);
// A button whose click opens `janela` through abrePeloMenu().
void ligaAJanela(QAbstractButton *botao, const QString &janela);

// The contract entry: the hourglass until the contract window's first field has the focus
// (see RestauraPonteiro).
void abreContrato();

// The manual program beside the system, in the program folder; started directly, never through a
// shell. Nothing is said when it is missing.
inline const QString programaManual = QStringLiteral("Ajuda");
inline const QString enderecoVideoAulas = QStringLiteral("https://www.vesdra.com.br/video-aulas");
inline const QString enderecoSuporte = QStringLiteral("https://www.vesdra.com.br/atendimento");

void abreManual();
void abreVideoAulas();
void abreSuporte();

} // namespace shell
