#pragma once

#include "platform/report/report.h"
#include "registrations/records/aluno.h"
#include "shell/common/record_binding.h"

#include <QList>
#include <QMainWindow>

#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace platform {
class ComboBox;
class Grid;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace registrations {

// The student window: students are added, changed, deleted and looked up by number here. The
// record on screen is whatever the boxes show; every command reads them afresh.
class ALUNOS : public QMainWindow {
    Q_OBJECT
public:
    explicit ALUNOS(QWidget *parent = nullptr);

    // Empties the register and proposes the next number.
    void Limpa();
    // The proposed number into C1 and the count of students into NR.
    void NUMERO();
    // Fills the lists of C20 (the answers) and C2 (every student's name).
    void OPCAO();

    // The commands of the toolbar and the menu.
    void Inclui();
    void Altera();
    void Exclui();
    void Pesquisa();
    void Volta();

    // The load by number: the number written with four digits and its student, when there is
    // one, shown. It runs when the focus leaves C1, unless C1 still holds the number the window
    // proposed: that one is the new student's, and a student another computer stored under it
    // meanwhile is not brought over the boxes being filled in (Inclui gives the next number).
    void carregaPorNumero();
    // Every field of the register from a stored student (the search windows use it too).
    void mostraAluno(const Aluno &aluno);
    // The picture IMG1 from the file M29 names inside fotos/; cleared when there is none.
    void mostraFoto();
    // An empty, incomplete or impossible birth date becomes today's date.

    // "< Busca": the first student of the name in C2 (letter case aside) fills the register, and
    // the history and financial tabs list the enrolments and accounts under the name C2 then
    // holds, exactly as written.
    void Busca();
    // The navigator, in number order; each step ends with the load by number. The tabs stay.
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    // "Fazer matrícula": hands the number and name shown to the enrolment window.
    void FazerMatricula();

    // The photograph's button: the chosen picture is kept in fotos/, shown, and its name put
    // into M29. Nothing is written to the student until Inclui or Altera.
    void LocalizaFoto();
    // The option list's button: the text typed is deleted from the answers when it is there
    // (after a question), added when it is not; then C20 offers the list afresh, empty.
    void CadastraOuApaga();

    // The prints of the menu "Impressão". Each selects from the stored students: the three of one
    // student by the text C1 shows, the list and the mailing labels every student.
    void FichaCadastral();
    void CarteiraDeIdentificacao();
    void EtiquetaIndividual();
    void ListaDeAlunos();
    void EtiquetasMalaDireta();

    // The frame.
    platform::PictureButton *SSCommand1 = nullptr; // Inclui
    platform::PictureButton *SSCommand2 = nullptr; // Limpa
    platform::PictureButton *SSCommand3 = nullptr; // Pesquisa
    platform::PictureButton *SSCommand4 = nullptr; // Altera
    platform::PictureButton *SSCommand5 = nullptr; // Exclui
    platform::PictureButton *SSCommand8 = nullptr; // Volta
    QLabel *NR = nullptr; // the count of students
    platform::PictureButton *Command9 = nullptr; // "Primeiro"
    platform::PictureButton *Command10 = nullptr; // "Anterior"
    platform::PictureButton *Command11 = nullptr; // "Próximo"
    platform::PictureButton *Command12 = nullptr; // "Último"
    QTabWidget *SSTab1 = nullptr; // "01- Cadastro", history and financial tabs
    platform::Grid *Grid1 = nullptr; // the history tab's grid: "CURSO", "TURMA", "DATA INICIO", …
    platform::Grid *Grid2 = nullptr; // the financial tab's grid: "DESCRITIVO / CURSO", "PARCELA", "DATA VENCIMENTO", …

    QAction *mnuInclui = nullptr;
    QAction *mnuLimpa = nullptr;
    QAction *mnuPesquisa = nullptr;
    QAction *mnuAltera = nullptr;
    QAction *mnuExclui = nullptr;
    QMenu *mnuImpressao = nullptr;
    QAction *mnuFicha = nullptr;
    QAction *mnuCarteira = nullptr;
    QAction *mnuEtiqueta = nullptr;
    QAction *mnuLista = nullptr;
    QAction *mnuMalaDireta = nullptr;
    QAction *mnuVolta = nullptr;

    // The register tab "01- Cadastro".
    QLineEdit *C1 = nullptr; // "NÚMERO:"
    platform::ComboBox *C2 = nullptr; // "NOME:"
    platform::PictureButton *Command1 = nullptr; // "< Busca"
    shell::DateBox *C3 = nullptr; // "DATA NASC.:"
    QLineEdit *C4 = nullptr; // "ENDEREÇO:"
    QLineEdit *C5 = nullptr; // "BAIRRO:"
    QLineEdit *C6 = nullptr; // "CIDADE:"
    QLineEdit *C7 = nullptr; // "UF.:"
    QLineEdit *C8 = nullptr; // "CEP:"
    QLineEdit *C9 = nullptr; // "TELEFONE:"
    QLineEdit *C10 = nullptr; // "E-MAIL:"
    platform::MaskedEdit *C11 = nullptr; // "CPF/CNPJ: "
    QLineEdit *C12 = nullptr; // "RG/INSC. ESTADUAL:"
    platform::ComboBox *C13 = nullptr; // "SEXO:"
    QLineEdit *C14 = nullptr; // "PROFISSÃO:"
    platform::ComboBox *C15 = nullptr; // "EMPREGADO:"
    QLineEdit *C16 = nullptr; // "NOME DA EMPRESA:"
    QLineEdit *C17 = nullptr; // "TELEFONE COM.:"
    QLineEdit *C18 = nullptr; // "GRAU DE ESCOLARIDADE:"
    platform::ComboBox *C19 = nullptr; // "CONCLUIDO:"
    platform::ComboBox *C20 = nullptr; // "COMO SOUBE DO CURSO:"
    platform::PictureButton *Command4 = nullptr; // the option list of C20
    QPlainTextEdit *C21 = nullptr; // "OBSERVAÇÕES:"
    QLineEdit *C39 = nullptr; // "NOME DO PAI:"
    QLineEdit *C40 = nullptr; // "NOME DA MÃE:"
    QLabel *IMG1 = nullptr; // "FOTO:", the photograph
    QLineEdit *M29 = nullptr; // "FOTO: (dimensões 206 x 208 pixels)": the photograph's file name
    platform::PictureButton *Command5 = nullptr; // the photograph: "Localiza foto (a foto deve estar salva dentro da pasta do software)."
    platform::PictureButton *Command2 = nullptr; // "Fazer matrícula"

    // The prints' settings, kept while the window is open: each print sets its template and
    // selection, and the identity card goes wherever the print before it went.
    platform::ReportSettings Report1;

    // The caption of each column of a student, for the messages that name a field.
    shell::RotuloDaColuna rotulos() const { return m_tela.rotulos(tabelaAluno()); }

private:
    // "Exclui" of the student the boxes were loaded with (or last saved): compared with the stored
    // one inside the delete.
    void excluiMostrado(const registrations::Aluno &mostrado);
    // The menu, the toolbar, the count and the navigator, then the tabs.
    void constroiComandos(QWidget *fundo);
    void constroiCadastro();
    void constroiGrades();
    void ligaCampos();

    void preencheHistorico(const QString &nome);
    void preencheFinanceiro(const QString &nome);
    // A step of the navigator: the number it found loaded; without one, the load by number runs
    // only when `semNumeroCarrega`. A file that cannot be read is told, and nothing moves.
    void vaiPara(const platform::ReadResult<std::optional<QString>> &numero, bool semNumeroCarrega);

    // The student the boxes show, as it would be stored.
    Aluno alunoNaTela() const;
    // Altera of the student the boxes were loaded with: only what was changed here is written,
    // what another computer saved meanwhile in the other fields stays.
    void alteraCarregado(const Aluno &carregado);
    // Every box of the register bound to the student's field it shows; Nome and Número required.
    void ligaAoAluno();
    // The steps Inclui and Altera share before they write: birth date, required fields, the
    // number with four digits. False when a required field is empty.
    bool preparaGravacao();
    // C20's list emptied and filled again from the answers; its text empty.
    void recarregaOpcoes();

    // The template, the students' file and the selection; the school's name for the heading.
    void preparaImpressao(const QString &modelo, const platform::Selection &selecao);
    // The steps of the prints that show the printer dialog and then ask where the print goes.
    void imprimeComDialogo(const QString &modelo, const platform::Selection &selecao);
    // The selection of the prints of one student: the number exactly as C1 shows it.
    platform::Selection alunoDaTela() const;

    // Whether C1 holds the number NUMERO proposed, as proposed or retyped the same.
    bool numeroPropostoNaCaixa() const;
    void saiDoNumero();

    shell::RecordBinding<Aluno> m_tela;

    // The number NUMERO proposed, until a stored student is shown or the addition is made.
    QString m_numeroProposto;

    // The photograph's dialog: the first time it starts where the dialog starts; after that in
    // the program folder, proposing the file chosen last.
    bool m_dialogoDeFotoJaAberto = false;
    QString m_ultimaFotoEscolhida;
};

} // namespace registrations
