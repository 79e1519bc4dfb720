#ifndef KDNRepTypeFilterDialog_h
#define KDNRepTypeFilterDialog_h
// The 3D representation-type filter: one check box per type, checked for the
// types wanted when a structure is loaded. OK stores the boxes' states as the
// session's filter list (KDNGlobVarsUtil::SetFilter3dRepTypeList, which then
// counts as set until CATIA ends) and closes the dialog; Cancel, Close and
// the window's close box only close it.
//
// The dialog copies the entries it is given, so the caller may free its own
// after the build. The entries of the stored list belong to this dialog's
// keeping: each OK replaces them, and they live until the process ends.
//
// Made by the representation-type filter command; Build shows it, the dialog
// ends itself. Texts: the catalogue "KDNRepTypeFilterDialog". Main (dialog)
// thread only.

#include <string>
#include <vector>

#include "CATRawCollPV.h"
#include "KDNDialog.h"

class CATDlgCheckButton;
class CATDlgFrame;

class KDNRepTypeFilterDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // The entries (KDNRepTypeFilterEntry pointers), copied; on the
  // application window of the frame.
  explicit KDNRepTypeFilterDialog(const CATRawCollPV& Filter3dRepTypeList);

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The frame of check boxes (named after their types, each with the
  // catalogue's help texts), the callbacks; shows the dialog. A build that
  // fails is shown to the user and the dialog ends.
  void Build();

  void DiaOKNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DiaCancelNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNRepTypeFilterDialog() override;

 private:
  struct Row {
    CATUnicodeString usName;
    bool bSelected;
    CATDlgCheckButton* pCheckButton;
  };
  HRESULT BuildWidgets();

  std::vector<Row> m_Rows;
  CATDlgFrame* m_pFrame = nullptr;
};

#endif
