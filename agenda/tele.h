#pragma once

#include "agenda/records/contato.h"
#include "shell/common/record_binding.h"
#include "shell/common/regravacao.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class BoundList;
class ComboBox;
class Grid;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace agenda {

// The agenda of contacts ("Agenda - Contatos"): a company or person the school follows up, with
// the course wanted, the next follow-up action and its return date, who scheduled it and a dated
// history of comments; the searches by name, telephone, day and period; the e-mail to the contact.
class TELE : public QMainWindow {
    Q_OBJECT
public:
    explicit TELE(QWidget *parent = nullptr);

    // The commands of the menu bar and the picture buttons.
    void Grava();
    void Novo();
    void Excluir();
    void Relatorios();
    void Saida();

    // The buttons beside the boxes.
    void Lanca();       // "< LANÇA": the comment becomes a line of the history
    void Providencias(); // the follow-up list editor
    void Enviar();      // "< Enviar": the e-mail to the contact
    void Calendario();  // the return date from the calendar
    void Buscar();      // "< BUSCAR" of PESQUISA 2

    // Loads the contact whose name is in a2, as leaving a2 does.
    void Carrega();

    platform::ComboBox *a2 = nullptr;  // "NOME DA EMPRESA"
    QLineEdit *a3 = nullptr;           // "CONTATO(S)"
    QLineEdit *a1 = nullptr;           // "TELEFONE(S)"
    QLineEdit *a8 = nullptr;           // "E-MAIL"
    QLineEdit *A13 = nullptr;          // "ENDEREÇO"
    QLineEdit *A14 = nullptr;          // "BAIRRO"
    QLineEdit *A15 = nullptr;          // "CIDADE / UF / CEP."
    platform::ComboBox *A6 = nullptr;  // "CURSO DESEJADO"
    platform::ComboBox *a9 = nullptr;  // "PROVIDÊNCIA"
    shell::DateBox *a5 = nullptr;      // "DT.RETORNO"
    QLineEdit *AX1 = nullptr;          // "HORA RETORNO"
    QLineEdit *a10 = nullptr;          // "AGENDADO POR"
    platform::ComboBox *PP6 = nullptr; // "AGENDAR PARA:", never shown
    shell::DateBox *a4 = nullptr;      // "DT.CONTATO"
    QLineEdit *a7 = nullptr;           // "HORA"
    QPlainTextEdit *a11 = nullptr;     // "COMENTÁRIOS"
    QPushButton *Command4 = nullptr;   // "< LANÇA"
    QPushButton *Command1 = nullptr;   // the follow-up list editor
    QPushButton *Command2 = nullptr;   // "< Enviar"
    QPushButton *Command3 = nullptr;   // the calendar

    QTabWidget *SSTab1 = nullptr; // "COMENTÁRIOS", "PESQUISA 1", "PESQUISA 2"
    platform::Grid *GridX = nullptr; // "DT.CONTATO", "HORA", "COMENTÁRIOS"

    // PESQUISA 1
    QLineEdit *NOME = nullptr;     // "Busca por nome"
    QLineEdit *Text1 = nullptr;    // "Busca por telefone"
    shell::DateBox *A5X = nullptr; // "DT.RETORNO"
    platform::BoundList *DBGrid1 = nullptr;

    // PESQUISA 2
    shell::DateBox *DI = nullptr;          // "DT.INICIO"
    shell::DateBox *DF = nullptr;          // "DT.FINAL"
    platform::ComboBox *Combo1 = nullptr;  // "AGENDADO PARA:"
    QPushButton *Command5 = nullptr;       // "< BUSCAR"
    QLabel *NRX = nullptr;                 // lines found
    platform::Grid *Grid2 = nullptr;

    platform::PictureButton *SSCommand1 = nullptr; // Grava
    platform::PictureButton *SSCommand2 = nullptr; // Novo
    platform::PictureButton *SSCommand3 = nullptr; // Excluir
    platform::PictureButton *SSCommand4 = nullptr; // Relatórios
    platform::PictureButton *SSCommand5 = nullptr; // Saída

    QAction *mnuGrava = nullptr;
    QAction *mnuNovo = nullptr;
    QAction *mnuExcluir = nullptr;
    QAction *mnuRelatorios = nullptr;
    QAction *mnuSaida = nullptr;

    // The caption of a contact's column, for the messages of a save.
    QString rotulo(const QString &coluna) const;

private:
    int constroiComandos(QWidget *area);
    void constroiCampos(QWidget *area, int topo);
    void constroiHistorico(QWidget *aba);
    void constroiPesquisa1(QWidget *aba);
    void constroiPesquisa2(QWidget *aba);
    void ligaCampos();

    void preencheProvidencias();
    void preencheCursos();
    void esvaziaHistorico();
    QList<LinhaDoHistorico> historico() const;
    // The boxes bound to the contact's fields.
    void ligaRegistro();

    // The list of PESQUISA 1 on another of its queries.
    void listaContatos(const ConsultaDeContatos &consulta);
    void diaDeRetorno();
    // Hands a contact found by a search to the boxes, as typing its name and leaving the box does.
    void carregaPeloNome(const QString &nome);

    // The leaving step of the return-date box.
    // The return date for a save: false, and the save stops, when a date typed does not exist.
    bool confereDataDeRetorno();

    // Set while a2 holds a name typed since the last load: its load is still to run.
    bool m_cargaPendente = false;
    // The history as it was read or last saved here; the grid's lines after these are new.
    QList<LinhaDoHistorico> m_lidas;
    // The boxes and the contact's fields as they were read or last saved here (camposDoContato);
    // none when no contact was found: what the save writes the changes over and the delete
    // compares the file with.
    shell::RecordBinding<Contato> m_tela;
    // A contact deleted on another computer while shown here: the next save stores it as new.
    shell::ApagadoEmOutroComputador m_apagado;
};

} // namespace agenda
