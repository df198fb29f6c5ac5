#pragma once

#include "registrations/records/instrutor.h"
#include "shell/common/record_binding.h"

#include <QMainWindow>

class QAction;
class QPlainTextEdit;
class QLineEdit;

namespace platform {
class BoundList;
class ComboBox;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace registrations {

// The register of the school's staff and instructors ("Cadastro de Funcionários"): add, change and
// delete a staff member, look one up by number or by name, and the list of all of them.
class INSTRUTO : public QMainWindow {
    Q_OBJECT
public:
    explicit INSTRUTO(QWidget *parent = nullptr);

    // The commands of the toolbar and the menu.
    void Inclui();
    void Limpa();
    void Altera();
    void Exclui();
    void Volta();

    // Fills the name box's list with every staff name.
    platform::DataStatus combo();
    // Proposes the next free number.
    platform::DataStatus NUMERO();

    QLineEdit *A1 = nullptr; // "NÚMERO:"
    platform::ComboBox *A2 = nullptr; // "NOME:"
    shell::DateBox *A3 = nullptr; // "DATA ENTRADA:"
    platform::MaskedEdit *A4 = nullptr; // "CPF: "
    QLineEdit *A5 = nullptr; // "RG:"
    platform::ComboBox *A6 = nullptr; // "SEXO:"
    QLineEdit *A7 = nullptr; // "FONE RESID.:"
    QLineEdit *A8 = nullptr; // "FONE COM.:"
    QLineEdit *A9 = nullptr; // "ENDEREÇO:"
    QLineEdit *A10 = nullptr; // "BAIRRO:"
    QLineEdit *A11 = nullptr; // "CIDADE:"
    QLineEdit *A12 = nullptr; // "UF.:"
    QLineEdit *A13 = nullptr; // "CEP:"
    QPlainTextEdit *A14 = nullptr; // "DISCIPLINAS / HORÁRIOS:"
    QPlainTextEdit *A15 = nullptr; // "OBSERVAÇÕES / CONTA CORRENTE:"
    platform::BoundList *DBGrid1 = nullptr; // "Nr", "Nome", "Fone"

    platform::PictureButton *SSCommand1 = nullptr; // Inclui
    platform::PictureButton *SSCommand2 = nullptr; // Limpa
    platform::PictureButton *SSCommand4 = nullptr; // Altera
    platform::PictureButton *SSCommand5 = nullptr; // Exclui
    platform::PictureButton *SSCommand8 = nullptr; // Volta

    QAction *fdgf = nullptr; // &Inclui
    QAction *hgj = nullptr;  // &Limpa
    QAction *jkl = nullptr;  // &Altera
    QAction *ewr = nullptr;  // &Exclui
    QAction *fdg = nullptr;  // &Volta

    // The caption beside each column's box, for the messages of a save.
    shell::RotuloDaColuna rotulos() const;

private:
    void constroiCampos(QWidget *area);
    // The toolbar and the menu, from one table.
    void constroiComandos(QWidget *area);
    void ligaCampos();

    // What leaving a box does.
    void saiDoNumero();
    void saiDoNome();
    void aplicaDataDeEntrada();
    void saiDoCpf();
    // A click on the list.
    void escolheDaLista(int linha);

    // Fills the boxes; the staff member is the one loaded from now on.
    void mostra(const Instrutor &instrutor);
    // A load's outcome: the staff member found shown, a failure told, nothing found left as is.
    void mostraLido(const platform::ReadResult<std::optional<Instrutor>> &achado);
    // The fifteen boxes bound to the staff member's columns.
    void ligaRegistro();
    // The staff member the boxes show, as a save stores him.
    Instrutor lido() const;
    // Whether the boxes still show the staff member loaded (or last saved), under his number.
    bool mostraOCarregado() const;
    // Altera of the staff member the boxes were loaded with: only what was changed here is
    // written, what another computer saved meanwhile in the other fields stays.
    void alteraCarregado();
    platform::DataStatus releLista();
    // The steps Inclui and Altera share before they touch the file; false when the save stops.
    bool preparaGravacao();

    // A read of the staff file that failed, told; nothing when it did not.
    void avisaFalhaDeLeitura(const platform::DataStatus &status);

    // Whether A1 holds the number NUMERO proposed, as proposed or retyped the same.
    bool numeroPropostoNaCaixa() const;

    // The number NUMERO proposed, until a stored staff member is shown or the addition is made. A
    // staff member another computer stored under it meanwhile is not loaded over the boxes being
    // filled in, and Inclui gives the next number instead.
    QString m_numeroProposto;

    // The boxes and the staff member they were last filled from (or that a save stored from them):
    // what Altera writes the changes over and what Exclui deletes; none after Limpa.
    shell::RecordBinding<Instrutor> m_tela;
};

} // namespace registrations
