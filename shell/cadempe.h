#pragma once

#include "shell/records/escola.h"
#include "shell/common/record_binding.h"

#include <QHash>

#include <QWidget>

class QLineEdit;

namespace platform {
class MaskedEdit;
class PictureButton;
class TwipsLayout;
} // namespace platform

namespace shell {

// The school-data window: the one row of C15. "Grava" stores the edits at once, and closing the
// window stores what changed since, so nothing typed is lost.
class CADEMPE : public QWidget {
    Q_OBJECT
public:
    explicit CADEMPE(QWidget *parent = nullptr);

    void Grava();
    void Volta();

    QLineEdit *A1 = nullptr; // "NOME / NOME FANTASIA OU RAZÃO SOCIAL:" → Escola::NOME
    QLineEdit *A4 = nullptr; // "TELEFONE:" → Escola::FONE
    QLineEdit *A6 = nullptr; // "FAX:" → Escola::FAX
    platform::MaskedEdit *A23 = nullptr; // "CNPJ:" → Escola::CNPJ
    QLineEdit *A10 = nullptr; // "INS.ESTADUAL:" → Escola::COMP
    QLineEdit *A9 = nullptr; // "ENDEREÇO:" → Escola::END
    QLineEdit *A11 = nullptr; // "BAIRRO:" → Escola::BAIRRO
    QLineEdit *A12 = nullptr; // "CIDADE:" → Escola::CIDADE
    QLineEdit *A13 = nullptr; // "UF:" → Escola::UF
    platform::MaskedEdit *A14 = nullptr; // "CEP:" → Escola::CEP
    QLineEdit *A15 = nullptr; // "E-MAIL:" → Escola::EMAIL
    platform::PictureButton *SSCommand1 = nullptr; // "Grava"
    platform::PictureButton *SSCommand5 = nullptr; // "Volta"

    // The caption over each column's box, for the messages of a save.
    RotuloDaColuna rotulos() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void constroiCampos(const platform::TwipsLayout &at);
    void ligaCampos();

    // The boxes bound to the row's columns.
    void ligaRegistro();
    Escola valoresNaTela() const;
    void carrega();
    // Stores what changed since the row was loaded: only that, over what another computer stored
    // meanwhile. `sucesso` is told when done (none, for the close). False when nothing could be
    // stored, or the user chose to store nothing: the window keeps the edits.
    bool grava(const QString &sucesso);
    void saiDoCnpj();
    void teclaNoEmail(int &key);

    // The boxes and the row as last read or written.
    RecordBinding<Escola> m_tela;
    bool m_temLinha = false;
    // The school's row deleted on another computer while shown here: the next save stores it anew.
    ApagadoEmOutroComputador m_apagada;
    QHash<const QWidget *, QString> m_legendas; // the caption over each box
};

} // namespace shell
