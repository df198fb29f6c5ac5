#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class BoundList;
class PictureButton;
} // namespace platform

namespace registrations {

// The student search ("Pesquisa"), opened from the student window: part of a name typed into NOME
// lists every student whose name holds it; picking one brings that student into the student
// window and closes the search.
class PESALUNO : public QWidget {
    Q_OBJECT
public:
    explicit PESALUNO(QWidget *parent = nullptr);

    // Leaving NOME: the list shows the students whose names contain its text. An empty NOME leaves
    // the list as it is.
    void Pesquisa();
    // A double click or Enter on the list: the number of the current row goes into Text1, and
    // that student is copied.
    void Escolhe();
    // The student numbered in Text1 into the student window, every field and the photograph; then
    // the search closes. A number no student has any more copies nothing and the search stays.
    void Copia();
    // "&VOLTA": closes without copying.
    void Volta();

    QLabel *Label1 = nullptr; // "DIGITE O NOME DESEJADO (O MAIS PRÓXIMO POSSÍVEL) E TECLE [ENTER]:"
    QLineEdit *NOME = nullptr;
    platform::BoundList *DBGrid1 = nullptr; // "Número", "Nome do Aluno(a)"
    QLabel *Label2 = nullptr; // "APÓS A PESQUISA, DE UM DUPLO CLIQUE SOBRE O NOME DESEJADO."
    platform::PictureButton *Command1 = nullptr; // "&VOLTA"
    // The number picked; never shown.
    QLineEdit *Text1 = nullptr; // hidden: the name handed over to search

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace registrations
