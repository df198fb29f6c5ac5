#pragma once

#include <QMainWindow>

namespace shell {

// The main window of layout 1.
class INICIO : public QMainWindow {
    Q_OBJECT
public:
    explicit INICIO(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace shell
