#pragma once

#include "platform/outcome.h"
#include "shell/common/regravacao.h"
#include "shell/records/usuarios.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;

namespace platform {
class ComboBox;
class Grid;
class PictureButton;
class TwipsLayout;
} // namespace platform

namespace shell {

// The users, their passwords and the modules each may open ("Cadastro de Permissões").
// Changes apply from each user's next sign-in.
class uso : public QWidget {
    Q_OBJECT
public:
    // Where the staff names the user box offers at opening come from: the staff register when the
    // window is registered, a list of the test's own in tests.
    using NomesDaEquipe = std::function<platform::ReadResult<QStringList>()>;

    explicit uso(NomesDaEquipe nomesDaEquipe = {}, QWidget *parent = nullptr);

    // The commands of the button row and the menu.
    void Grava();
    void Limpa();
    void Altera();
    void Apaga();
    void Volta();
    // "Sim para todos".
    void SimParaTodos();
    // The search button beside the user box.
    void Busca();

    platform::ComboBox *A1 = nullptr; // "Nome do usuário:"
    QLineEdit *A2 = nullptr; // "Senha:", never shown
    platform::PictureButton *Command6 = nullptr; // search: "Busca registro pelo campo ao lado."
    platform::PictureButton *Command5 = nullptr; // "Sim para todos"
    platform::Grid *Grid1 = nullptr; // "Para liberar o acesso de um duplo clique sobre o módulo.": "Módulo", "Acesso"

    platform::PictureButton *Command16 = nullptr; // "Grava"
    platform::PictureButton *Command8 = nullptr; // "Limpa"
    platform::PictureButton *Command27 = nullptr; // "Altera"
    platform::PictureButton *Command11 = nullptr; // "Apaga"
    platform::PictureButton *SSCommand8 = nullptr; // "Volta"

    QAction *menuGrava = nullptr;
    QAction *menuLimpa = nullptr;
    QAction *menuAltera = nullptr;
    QAction *menuApaga = nullptr;
    QAction *menuVolta = nullptr;

private:
    // Builds the menu bar and the button row from one table and answers the menu bar's height,
    // which the controls below are moved down by.
    int constroiComandos();
    void constroiCampos(const platform::TwipsLayout &at);
    void ligaCampos();

    void preencheModulos(const QString &acesso);
    void trocaAcesso(int linha);
    void saiDaSenha();
    void defineNomes(const QStringList &nomes);
    // Apaga of the user the search showed: compared with the stored rows inside the delete.
    void apagaCarregado(const Usuario &mostrado);
    // What Apaga tells when it deleted nothing for a rule or a failure.
    void avisaExclusao(const GravacaoUsuario &exclusao);
    // The save Grava and Altera share; they differ in the message for an empty user box.
    void grava(const QString &semUsuario);
    // The save of the user the search loaded: only the accesses changed here are written, what
    // another computer saved meanwhile in the other modules stays.
    void regravaCarregado(const QString &nome, QList<ModuloAcesso> minhas);
    // A save the rules stopped, or that failed, told in the window's words.
    void avisaRecusa(const GravacaoUsuario &feito);
    // The module rows shown in the grid.
    void mostraLinhas(const QList<ModuloAcesso> &linhas);
    QList<ModuloAcesso> linhasDaGrade() const;

    // Set when leaving the password box refused the typed password, so that the save a click on
    // Grava or Altera runs right after stops instead of keeping the stored one.
    bool m_senhaRecusada = false;

    // The user the search loaded, or the window last saved, with the rows as stored then; none
    // after Limpa.
    std::optional<Usuario> m_carregado;
    // A user deleted on another computer while shown here: the next save stores the user anew.
    ApagadoEmOutroComputador m_apagado;
};

} // namespace shell
