#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>

#include <gtest/gtest.h>

namespace aw::test {

// The key that "&" marks in a text ("&&" is a plain ampersand); null for none.
inline QChar accessKeyOf(const QString& text) {
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text.at(at + 1) != QLatin1Char('&')) {
            return text.at(at + 1).toLower();
        }
    }
    return {};
}

// The access keys that can be reached at once in the window: its menu bar and every visible
// button, tab, group box and labelled box; a key reached twice is named with both texts.
inline QStringList repeatedAccessKeys(QWidget* window, QMenuBar* menuBar = nullptr) {
    QHash<QChar, QString> seen;
    QStringList repeated;
    const auto add = [&](const QString& text) {
        const QChar key = accessKeyOf(text);
        if (key.isNull()) {
            return;
        }
        if (seen.contains(key)) {
            repeated << seen.value(key) + QStringLiteral(" / ") + text;
        } else {
            seen.insert(key, text);
        }
    };
    if (menuBar) {
        for (QAction* top : menuBar->actions()) {
            if (top->isVisible()) {
                add(top->text());
            }
        }
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isVisible()) {
            add(b->text());
        }
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (g->isVisible()) {
            add(g->title());
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->isVisible() && l->buddy()) {
            add(l->text());
        }
    }
    for (QTabBar* t : window->findChildren<QTabBar*>()) {
        if (t->isVisible()) {
            for (int i = 0; i < t->count(); ++i) {
                if (t->isTabVisible(i)) {
                    add(t->tabText(i));
                }
            }
        }
    }
    return repeated;
}

// The repeated access keys of a shown dialog on each page of its tabs in turn; each entry names
// the page. The first page is selected again at the end.
inline QStringList repeatedAccessKeysOnEveryPage(QWidget* dialog) {
    QStringList repeated;
    const auto check = [&](const QString& page) {
        QCoreApplication::processEvents();
        for (const QString& r : repeatedAccessKeys(dialog)) {
            repeated << page + QStringLiteral(": ") + r;
        }
    };
    const QList<QTabBar*> bars = dialog->findChildren<QTabBar*>();
    if (bars.isEmpty()) {
        check(dialog->windowTitle());
    }
    for (QTabBar* bar : bars) {
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabEnabled(i) && bar->isTabVisible(i)) {
                bar->setCurrentIndex(i);
                check(bar->tabText(i));
            }
        }
        bar->setCurrentIndex(0);
    }
    return repeated;
}

// Every submenu's items, each menu on its own; items named like `exempt` (the numbered list of
// recent files) are left out.
inline void checkMenu(QMenu* menu, const QString& exempt = QString()) {
    QHash<QChar, QString> seen;
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            checkMenu(a->menu(), exempt);
        }
        const QChar key = accessKeyOf(a->text());
        if (a->isSeparator() || key.isNull() || !a->isVisible() ||
            (!exempt.isEmpty() && a->objectName().startsWith(exempt))) {
            continue;
        }
        EXPECT_FALSE(seen.contains(key)) << qPrintable(menu->title()) << ": " << qPrintable(seen.value(key))
                                         << " / " << qPrintable(a->text());
        seen.insert(key, a->text());
    }
}

} // namespace aw::test
