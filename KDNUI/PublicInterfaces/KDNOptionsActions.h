#ifndef KDNOptionsActions_h
#define KDNOptionsActions_h
// What a host of the options page (KDNPropertyPageDlg) does when the user
// keeps or drops the changes: shared by the program's options dialog and the
// editor of the Tools/Options page.
//
// Main (dialog) thread only.

#include "CATIIniSettingManagment.h"

class KDNPropertyPageDlg;

namespace KDNOptionsActions {

// Keeps the changes: the list views are stored with the options and the
// repository is saved (also when the list views cannot be stored: a box then
// tells the user which changes were not kept and why); every PDM window's
// tree is refreshed when
// the show-relations option differs from *pbShowRelationsShown, which then
// holds the new state. With bReadThePage the page's buttons are set from the
// settings again and the option is read from the page; otherwise (or without
// a page) it is the session's option, read after the save. A null controller
// saves nothing.
HRESULT Commit(CATIIniSettingManagment* pController, KDNPropertyPageDlg* pPage, unsigned char* pbShowRelationsShown,
               bool bReadThePage);

// Drops the changes: the repository gets its last committed values back,
// the page (when there is one) shows them and hands them to the session
// again, and the list views not stored are forgotten. A null controller
// restores nothing.
void Cancel(CATIIniSettingManagment* pController, KDNPropertyPageDlg* pPage);

}  // namespace KDNOptionsActions

#endif
