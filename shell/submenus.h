#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;

namespace platform {
class PictureButton;
}

namespace shell {

// A sub-menu: one option is picked and Avançar opens its window (after the permission test of that
// window, read afresh at every press); the sub-menu stays open with the same option picked.
class SubMenu : public QWidget {
    Q_OBJECT
public:
    struct Opcao {
        QString legenda;
        QString janela;
        // An option kept out of sight, below the window's visible area, so that no user picks it.
        bool oculta = false;
    };

    void Avancar();
    void Volta();
    int opcaoMarcada() const;
    const QList<Opcao> &opcoes() const { return m_opcoes; }
    void marcaOpcao(int indice);

    platform::PictureButton *Command1 = nullptr;
    platform::PictureButton *Command5 = nullptr;

protected:
    SubMenu(const QString &nome, const QString &titulo, const QList<Opcao> &opcoes);

private:
    QList<Opcao> m_opcoes;
    QButtonGroup *m_grupo = nullptr;
};

class OPERA8 : public SubMenu {
    Q_OBJECT
public:
    OPERA8();
};

class OPERA2 : public SubMenu {
    Q_OBJECT
public:
    OPERA2();
};

class OPERA : public SubMenu {
    Q_OBJECT
public:
    OPERA();
};

} // namespace shell
