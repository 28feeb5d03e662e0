// The side bar: a dockable bar whose pages, one open at a time, hold the option forms. It can
// float and be closed; it has no context menu of its own.
#pragma once

#include <QDockWidget>

class QLabel;
class QToolBox;

namespace lintaro {

class CFormOptDlg;
class CFormOptPane;

class COutlookBar : public QDockWidget {
    Q_OBJECT
public:
    // The bar's window text, which names it where bars are listed.
    static constexpr char kCaption[] = "Options";

    explicit COutlookBar(QWidget* parent = nullptr);

    // Adds a page at the end that hosts the form; the bar takes the form.
    CFormOptPane* AddPage(CFormOptDlg* form, const QString& label, const QIcon& image);

    QToolBox* Pages() const { return m_pages; }
    // The width at which every page shows its form whole, beside a vertical scroll bar.
    int PreferredWidth() const;
    // The page with this label, or null.
    CFormOptPane* Page(const QString& label) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* createTitleBar();
    void showPageLabel(int index);

    QToolBox* m_pages;
    QLabel* m_title;
};

} // namespace lintaro
