#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace aw::desktop {

// The program's pictures are PNG files in the installation data's "icons" folder, rendered by the
// build from the SVG files in data/icons; each also at twice its size as "<name>@2x.png", which
// QIcon picks on screens with twice the pixel density:
//   auswahlwerk-16 … auswahlwerk-256   the program icon
//   tree01 … tree16                    the checklist tree (see aw::ui::treeIcon)
//   toolbar-<key>, toolbar-<key>-grau  the toolbar buttons by their key, normal and disabled
//   checked, unchecked                 the weight check boxes of the entry grid
//   explanation, link                  the explanation and link buttons of the grid rows
//   weight-<key>                       the weight column headers (unwichtig, normal, wichtig,
//                                      sehrwichtig, komerkmal); weight-<key>-en with English words
//   janein-1 … janein-4                "Bewertung", "Bewertungshinweis", "ja / nein" and the
//                                      header of the value column
//   assistant-close                    the start assistant's closing picture

// The path of the picture with the given name (without ".png").
QString iconPath(const QString& name);

// The picture the screen shows for a picture name: one that carries words (the weight headers) in
// the language of the interface ("weight-wichtig-en" in English), every other one as it is.
// Printed reports name the weights in the project's German and do not use it.
QString shownPictureName(const QString& name);

// The toolbar picture of a button key ("Neu", "Oeffnen", …), the grey one for a disabled button.
QString toolbarIconPath(const QString& key, bool disabled);

// The header picture name of a requirement weight 0..4; empty for any other number.
QString weightIconName(int weight);

// The picture in the file; on a screen with more pixels per point its "@2x" file where there is
// one, so that it stays sharp (its device-independent size is the same).
QPixmap picture(const QString& path);

// The program icon in all its sizes (empty when the pictures are missing).
QIcon programIcon();

// The icon of the desktop's theme that stands for the same command as a toolbar button ("Neu" is
// "document-new", …); empty for the program's own commands.
QString themeIconName(const QString& toolbarKey);

// A toolbar button's icon: the desktop theme's icon where one stands for the command, else the
// program's picture (grey when disabled).
QIcon toolbarIcon(const QString& key);

} // namespace aw::desktop
