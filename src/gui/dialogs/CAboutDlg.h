#pragma once

#include <QDialog>

class LinkLabel;
class UrlOpener;

// Names the program and its version, with a link to the product page. The product page is
// the help page installed with the program; a click opens it in the browser and the box
// stays open.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    // productPage: the page the link opens (a path or URL); empty when none is installed,
    // and then the link opens nothing.
    CAboutDlg(UrlOpener& opener, const QString& productPage, QWidget* parent = nullptr);

    LinkLabel* link() const { return m_link; }

    void OnLinkClicked();

private:
    UrlOpener& m_opener;
    QString m_productPage;
    LinkLabel* m_link;
};
