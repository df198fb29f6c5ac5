#pragma once

class QTabWidget;
class QWidget;

namespace platform {

// Brings forward the tab page the widget stands on (each of them, for pages inside pages), as a
// person does before clicking in it.
void showPageOf(QWidget *widget);

// The tabs show the page of whatever takes the focus on them. A message that sends the focus back
// to a box of a page not in front (a required field, a refused amount or date, a choice still to be
// made) so shows the box with it, and what is typed next goes where it is seen. Given while another
// window was active (the message box itself), the page comes forward as the window is active again.
void pagesFollowFocus(QTabWidget *tabs);

} // namespace platform
