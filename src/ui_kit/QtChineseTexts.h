#pragma once

class QCoreApplication;

// Qt's own texts (file dialogs, the text fields' menu, standard buttons) in
// Simplified Chinese, whatever the desktop's locale: the whole interface is
// Chinese, so an English "Cancel" beside "取消" would be the odd one out.
namespace QtChineseTexts {

// Loads Qt's zh_CN catalogues into `app` and makes zh_CN the default locale.
// Returns whether Qt's base catalogue was found.
bool install(QCoreApplication& app);

} // namespace QtChineseTexts
