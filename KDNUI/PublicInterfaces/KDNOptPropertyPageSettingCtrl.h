#ifndef KDNOptPropertyPageSettingCtrl_h
#define KDNOptPropertyPageSettingCtrl_h
// The setting controller of the user options, the settings repository
// "KDNOptions": one per process, made at the first request, which writes
// every option still missing with its default and commits the repository.
// Through KDNIOptPropertyPageSettingAtt it reads and writes the options one
// by one; through CATIIniSettingManagment it commits, rolls back and saves
// the repository. The options page and the options dialog reach it only
// through GetKDNOptPropertyPageSettingCtrl.
//
// Main thread only.

#include "CATIIniSettingManagment.h"
#include "KDNIOptPropertyPageSettingAtt.h"

// The controller through the interface iIID (one reference for the
// caller in *oppInterface); E_INVALIDARG for a null output; a failure with
// the error "pCtrl->QueryInterface" for an interface it does not offer (the
// controller stays), and with the error of the first option that cannot be
// read or written when the controller is made (it is then not kept: the next
// request tries again).
HRESULT GetKDNOptPropertyPageSettingCtrl(const IID& iIID, void** oppInterface);

// The controller: the management of the repository "KDNOptions" and the
// access to its options.
class KDNEOptSettingManagmentForPropertyPage : public CATEIniSettingManagment, public KDNIOptPropertyPageSettingAtt {
  CATDeclareClass;

 public:
  KDNEOptSettingManagmentForPropertyPage();
  ~KDNEOptSettingManagmentForPropertyPage() override;

  HRESULT Initialize() override;
#define KDN_OPTION_INT_IMPL(Key)                 \
  HRESULT Get##Key(int& oValue) override;        \
  HRESULT Set##Key(const int& iValue) override;  \
  HRESULT GetInfo##Key(CATSettingInfo* oInfo) override;
#define KDN_OPTION_FLAG_IMPL(Key)                          \
  HRESULT Get##Key(unsigned char& obValue) override;       \
  HRESULT Set##Key(const unsigned char& ibValue) override; \
  HRESULT GetInfo##Key(CATSettingInfo* oInfo) override;
  KDN_OPTION_INT_IMPL(UseTakeOverDialogSearchSettings)
  KDN_OPTION_INT_IMPL(UseShowRelations)
  KDN_OPTION_INT_IMPL(UseNoChangeLoad)
  KDN_OPTION_INT_IMPL(UseHideShow)
  KDN_OPTION_INT_IMPL(UseActivateDeactivate)
  KDN_OPTION_INT_IMPL(UseBothLoadOptions)
  KDN_OPTION_INT_IMPL(ReleasedCacheMode)
  HRESULT GetUseShowCATDrawings(int& oValue) override;
  HRESULT SetUseShowCATDrawings(const unsigned char& ibValue) override;
  HRESULT GetInfoUseShowCATDrawings(CATSettingInfo* oInfo) override;
  HRESULT GetUseShowLoadWithLink(int& oValue) override;
  HRESULT SetUseShowLoadWithLink(const unsigned char& ibValue) override;
  HRESULT GetInfoUseShowLoadWithLink(CATSettingInfo* oInfo) override;
  HRESULT GetUseShowLoadWithDrawing(int& oValue) override;
  HRESULT SetUseShowLoadWithDrawing(const unsigned char& ibValue) override;
  HRESULT GetInfoUseShowLoadWithDrawing(CATSettingInfo* oInfo) override;
  KDN_OPTION_INT_IMPL(UsePbListViewCust)
  HRESULT GetDmuClearance(double& oValue) override;
  HRESULT SetDmuClearance(const double& iValue) override;
  HRESULT GetInfoDmuClearance(CATSettingInfo* oInfo) override;
  HRESULT GetDuplicateStructure(unsigned char& obNoDrawings, unsigned char& obDrawingsInSession,
                                unsigned char& obRelatedDrawings) override;
  HRESULT SetDuplicateStructure(const unsigned char& ibNoDrawings, const unsigned char& ibDrawingsInSession,
                                const unsigned char& ibRelatedDrawings) override;
  HRESULT GetInfoDuplicateStructure(CATSettingInfo* oInfo) override;
  KDN_OPTION_FLAG_IMPL(CopyPosition)
  KDN_OPTION_FLAG_IMPL(LoadWithLinksCurrent)
  KDN_OPTION_FLAG_IMPL(LoadWithLinksRecurse)
  KDN_OPTION_FLAG_IMPL(OpenLinkedDocuments)
  KDN_OPTION_FLAG_IMPL(CATProcessOpenLinkedDocuments)
#undef KDN_OPTION_INT_IMPL
#undef KDN_OPTION_FLAG_IMPL
};

// Forgets the controller of the process (tests: a new settings folder).
void KDNResetOptPropertyPageSettingCtrl();

#endif
