#pragma once

#include "platform/outcome.h"
#include "platform/widgets/command_pictures.h"
#include "shell/common/sessao.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QWidget;

namespace shell {

// What the two layouts of the program's main screen (INICIO, ini2) have in common.

// One of the six modules of the main screen: the window it opens and the picture that stands for
// it. Layout 1 shows them as tiles and opens them with F1 to F6, in this order; layout 2 as its
// row of picture buttons and its menu, in the same order.
struct ModuloPrincipal {
    QString janela;
    platform::Meaning significado;
};
const QList<ModuloPrincipal> &modulosPrincipais();

// The main screen's white background, made the central widget of `janela`.
QWidget *fundoBranco(QMainWindow *janela);

// The sign-in corner: "Digite sua senha:", the password box A1 and the "Logar" button, placed in
// `onde` at the given rectangles in twips.
struct CaixaDeSenha {
    QLabel *convite;
    QLineEdit *senha;
    QPushButton *logar;
};
CaixaDeSenha caixaDeSenha(QWidget *onde, const char *nomeDoBotao, const QRect &convite, const QRect &senha,
                          const QRect &logar);

// Signs in with the typed password and tells the user of a sign-in that signed nobody in; the
// layouts differ only in the words for a password nobody has.
Sessao::Resultado entraComASenha(Sessao &estado, const QString &senha, const QString &senhaNaoCadastrada);

// Tells that the school's data could not be read.
void avisaFalhaDaEscola(const platform::DataStatus &status);

// The school's name for the screen's header (none when no school is stored); a file that cannot
// be read is told here.
platform::ReadResult<std::optional<QString>> leNomeDaEscola();

// "Saída", and closing the main screen: the end of the program.
void saiDoPrograma();

} // namespace shell
