#pragma once

#include <QString>
#include <QWidget>

namespace platform {
class ComboBox;
class PictureButton;
} // namespace platform

namespace account_reports {

// The report chooser: the twelve account reports, each handing its title to the report window
// that prints it.
class Impecon : public QWidget {
    Q_OBJECT
public:
    explicit Impecon(QWidget *parent = nullptr);

    void TituloRelatorio(); // Enter in the list: the chosen report's window, with its title
    void VoltaContas();     // "&Volta": back to the account window

    // One item of the list: the report window and the title it receives.
    struct Opcao {
        QString item;
        QString janela;
        QString titulo;
    };
    static const QList<Opcao> &opcoes();

    platform::ComboBox *Combo1 = nullptr;          // "Selecione a opção de impressão e tecle [ENTER]:"
    platform::PictureButton *SSCommand5 = nullptr; // "&Volta"
};

} // namespace account_reports
