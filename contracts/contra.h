#pragma once

#include "contracts/records/contrato.h"
#include "platform/report/report.h"
#include "registrations/records/aluno.h"
#include "shell/common/hand_overs.h"
#include "shell/common/record_binding.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace platform {
class ComboBox;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
class MoneyBox;
} // namespace shell

namespace contracts {

// The course sale contract ("Contrato"): the student, the buyer, a guarantor and a responsible
// person, the course module, the amount with its words, the seller and sixteen clauses. Saves,
// starts a new one, deletes and prints it; keeps the default clauses and the sellers; the
// contract search hands a stored contract back into it.
class contra : public QMainWindow, public shell::RestauraPonteiro, public shell::RecebeContrato {
    Q_OBJECT
public:
    explicit contra(QWidget *parent = nullptr);
    ~contra() override;

    // The menu.
    void Grava();
    void NovoContrato();
    void Exclui();
    void Imprimir();
    void Pesquisa();
    void GravarNovasClausulas();
    void Volta();
    // The seller button: adds the typed seller, or deletes it when it is stored.
    void Vendedor();

    // Loads the stored contract whose code CD holds; a code no contract bears changes nothing.
    void CarregaContrato();

    // Whether the window shows a stored contract (saved or loaded), rather than composing one.
    bool mostraContratoGravado() const { return m_gravado; }

    void restauraPonteiroNoPrimeiroCampo() override;
    void recebeContrato(const QString &codigo) override;

    QLabel *CODIGO = nullptr;
    platform::ComboBox *A1 = nullptr;    // "NOME..................."
    QLineEdit *A2 = nullptr;             // "RG.........."
    QLineEdit *A3 = nullptr;             // "CPF...."
    QLineEdit *A4 = nullptr;             // "ENDEREÇO.............."
    QLineEdit *A5 = nullptr;             // "BAIRRO."
    QLineEdit *A6 = nullptr;             // "CIDADE..."
    QLineEdit *A7 = nullptr;             // "FONE RESID.........."
    QLineEdit *A8 = nullptr;             // "FONE COM............"
    shell::DateBox *A9 = nullptr;        // "DT.NASC."
    platform::ComboBox *a10 = nullptr;   // "NOME..................."
    QLineEdit *a11 = nullptr;            // "RG.........."
    QLineEdit *a12 = nullptr;            // "CPF...."
    QLineEdit *A14 = nullptr;            // "ENDEREÇO........."
    QLineEdit *A15 = nullptr;            // "BAIRRO......"
    QLineEdit *A13 = nullptr;            // "CIDADE...."
    QLineEdit *X1 = nullptr;             // "FIADOR.............."
    QLineEdit *X2 = nullptr;             // "CPF...."
    QLineEdit *X3 = nullptr;             // "RESPONSÁVEL....."
    QLineEdit *X4 = nullptr;             // "CPF...."
    platform::ComboBox *C17 = nullptr;   // "MÓDULO............."
    QLineEdit *C18 = nullptr;            // "COMPOSTO POR......."
    QLineEdit *A20 = nullptr;            // "TOTAL HORAS...... "
    QLineEdit *A21 = nullptr;            // "HORÁRIO.. "
    shell::DateBox *A22 = nullptr;       // "DT. INÍCIO. "
    shell::DateBox *A23 = nullptr;       // "DT. FIM."
    shell::MoneyBox *a16 = nullptr;      // "VALOR..............."
    QLineEdit *a17 = nullptr;            // the amount in words, beside it
    QLineEdit *A24 = nullptr;            // "PGTO.."
    platform::ComboBox *A25 = nullptr;   // "VENDEDOR......."
    platform::PictureButton *Command1 = nullptr; // the seller button, beside A25
    QLineEdit *a18 = nullptr;            // "LOCAL E DATA"
    QTabWidget *SSTab1 = nullptr;        // "Parte 1", "Parte 2", "Parte 3"
    QList<QLineEdit *> C1a15;            // C1 to C15, one clause a line
    QPlainTextEdit *C16 = nullptr;       // the last clause, several lines
    // Hidden: the school as it stood when the window opened, and the code handed over by the search.
    QLineEdit *n1 = nullptr;
    QLineEdit *n2 = nullptr;
    QLineEdit *n3 = nullptr;
    QLineEdit *n4 = nullptr;
    QLineEdit *n5 = nullptr;
    QLineEdit *CD = nullptr;

    QAction *sdf = nullptr;      // "> Grava"
    QAction *ewr = nullptr;      // "> Novo"
    QAction *axc = nullptr;      // "> Exclui"
    QAction *fser = nullptr;     // "> Imprimir"
    QAction *aser = nullptr;     // "> Pesquisa"
    QMenu *ggg = nullptr;        // "> Configuração"
    QAction *fdgfdgfd = nullptr; // "> Gravar novas clausulas"
    QAction *vfgrt = nullptr;    // "> Volta"

    // The print's settings, kept between prints.
    platform::ReportSettings Report1;

    // The caption of a contract's column as the window shows it, for the messages of a save.
    QString rotulo(const QString &coluna) const;

private:
    void constroiCampos(QWidget *area);
    void constroiClausulas(QWidget *area);
    void constroiMenu();
    void ligaCampos();

    // Leaving a field.
    // The first student of that name; none when nobody bears it or the register cannot be read
    // (which is told).
    std::optional<registrations::Aluno> alunoCadastrado(const QString &nome);
    void AlunoPorNome();
    void CompradorPorNome();
    void ModuloPorCurso();
    void ValorPorExtenso();

    // The clause boxes, C1 to C16.
    QStringList clausulasDaTela() const;
    void mostraClausulas(const QStringList &textos);
    // The default clauses into the clause boxes.
    platform::DataStatus clausulasPadraoNaTela();
    // The next free code into CODIGO, as the new contract's proposal.
    platform::DataStatus proximoCodigoNaTela();
    platform::DataStatus releVendedores();
    void copiaEscola();

    void mostra(const Contrato &contrato);
    // Grava of the stored contract the fields were loaded with (or last saved as): only what was
    // changed here is written, what another computer saved meanwhile in the other fields stays.
    void regrava(const Contrato &carregado);
    // The contract as the fields hold it; none when a field holds what cannot be stored (the user
    // was told and is in the field).
    std::optional<Contrato> lido();

    // A read that failed, told; nothing when it did not.
    void avisaFalhaDeLeitura(const QString &oQue, const platform::DataStatus &status);

    // The hourglasses the openers set, back to the normal pointer.
    void devolvePonteiro();

    // The boxes bound to the contract's fields, and to the register's student and buyer.
    void ligaAosRegistros();
    shell::RecordBinding<Contrato> m_tela;
    shell::RecordBinding<registrations::Aluno> m_aluno;
    shell::RecordBinding<registrations::Aluno> m_comprador;
    // The clause boxes bound to the default clauses, as the window last read or saved them: the
    // save of new default clauses writes only the clauses whose boxes changed since.
    shell::RecordBinding<ClausulasPadrao> m_clausulas;

    bool m_gravado = false;
    // A contract deleted on another computer while shown here: its next save stores it as new.
    shell::ApagadoEmOutroComputador m_apagado;
    // Hourglasses the openers set, put back when A1 gets the focus.
    int m_ponteirosOcupados = 0;
};

} // namespace contracts
