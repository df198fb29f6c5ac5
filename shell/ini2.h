#pragma once

#include <QMainWindow>

namespace shell {

// The main window of layout 2, always maximised.
class ini2 : public QMainWindow {
    Q_OBJECT
public:
    explicit ini2(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace shell
