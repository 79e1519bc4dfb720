#ifndef KDNPropertyPageEdt_h
#define KDNPropertyPageEdt_h
// The program's page of CATIA's Tools/Options dialog: the editor that puts
// the options page (KDNPropertyPageDlg) into the frame the dialog gives and
// joins it to the options' setting controller, and its factory, a code
// extension of the platform's manager of the Tools/Options pages.
//
// The page is built and loaded from the stored options; a change on it is
// written at once. Commit keeps the changes as the options dialog's OK does
// (the list views stored, the repository saved, the PDM windows redrawn
// when the show-relations option changed since they last were); cancel
// brings back the values last saved, as the options dialog's Cancel does;
// reset gives the repository the administrator's values and shows them on
// the page and in the session. Without a controller the page still opens:
// commit saves nothing, cancel and reset restore nothing.
//
// Main (dialog) thread only.

#include "CATEditor.h"
#include "CATEditorFactory.h"
#include "CATIIniSettingManagment.h"
#include "CATIUserSettings.h"
#include "KDNIPropertyPageEdtFactory.h"

class KDNPropertyPageDlg;

class KDNPropertyPageEdt : public CATEditor, public CATIUserSettings {
  CATDeclareClass;

 public:
  KDNPropertyPageEdt();
  ~KDNPropertyPageEdt() override;

  using CATEditor::CancelModification;
  using CATEditor::CommitModification;

  // Without a parent, no page: loading and the page's part of cancel and
  // reset do nothing.
  void BuildEditor(CATDialog* iParent) override;
  void SetUserSettingsValue(CATSettingRepository* iRepository) override;
  void CommitModification(CATSettingRepository* iRepository) override;
  void CancelModification(CATSettingRepository* iRepository) override;
  void CloseWindowFromEditor() override;
  void ResetUserSettingsValue() override;

 private:
  KDNPropertyPageEdt(const KDNPropertyPageEdt&) = delete;
  KDNPropertyPageEdt& operator=(const KDNPropertyPageEdt&) = delete;

  // A child of the frame given: not owned.
  KDNPropertyPageDlg* m_pPage = nullptr;
  CATIIniSettingManagment* m_pSettingManagment = nullptr;
  // The show-relations state the PDM windows show.
  unsigned char m_bShowRelationsShown = 1;
};

class KDNPropertyPageEdtFactory : public CATEditorFactory, public KDNIPropertyPageEdtFactory {
  CATDeclareClass;

 public:
  KDNPropertyPageEdtFactory();
  ~KDNPropertyPageEdtFactory() override;

  // True exactly for "KDNPropertyPageEdt".
  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override;
  // A new editor offering the interface of that name (one reference for
  // the caller); null when it offers none.
  CATBaseUnknown* CreateObject(const CATUnicodeString& iInterfaceName) override;
};

#endif
