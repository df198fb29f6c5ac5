#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace platform {
class ComboBox;
class Grid;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace cash {

// The cash-book search ("Busca - Caixa"), modal over the cash book: the entries of a period, or of
// one account plan in it, with the debit and credit totals and their difference counted from the
// first entry up to the period's end.
class BUSCAIXA : public QWidget {
    Q_OBJECT
public:
    explicit BUSCAIXA(QWidget *parent = nullptr);

    // Leaving A3: the period's entries. Leaving Combo1: those of the plan typed or chosen.
    void BuscaPeriodo();
    void BuscaPlano();
    void Volta();

    shell::DateBox *A2 = nullptr;          // "DATA INICIAL:"
    shell::DateBox *A3 = nullptr;          // "DATA FINAL:"
    platform::ComboBox *Combo1 = nullptr;  // "PLANO DE CONTAS:"
    platform::Grid *Grid1 = nullptr;
    platform::MaskedEdit *A7 = nullptr;    // "DEBITO:"
    platform::MaskedEdit *A8 = nullptr;    // "CRÉDITO:"
    platform::MaskedEdit *A9 = nullptr;    // "TOTAL:"
    platform::PictureButton *SSCommand1 = nullptr; // "&Volta"

private:
    void constroiCampos();
    void ligaCampos();
    void carrega();
    void iniciaPeriodo();
    void busca(bool doPlano);
    void ordena(int linha, int coluna);
    // Lists the entries of m_busca. False after a failure, which the user has been told; the list
    // shown stays.
    bool lista();

    // The search listed: its period and plan, and the columns clicked since, the last first.
    struct Busca {
        QDate inicio;
        QDate fim;
        std::optional<QString> plano;
        QList<int> ordem;
    };
    Busca m_busca;
};

} // namespace cash
