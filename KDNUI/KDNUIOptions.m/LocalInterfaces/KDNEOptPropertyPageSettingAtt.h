#ifndef KDNEOptPropertyPageSettingAtt_h
#define KDNEOptPropertyPageSettingAtt_h
// The options of the repository "KDNOptions" one by one, on the options'
// setting controller: a missing option is written with its default when it
// is first read; a value handed to the session is handed on as it is set.
//
// Main thread only.

#include "KDNIOptPropertyPageSettingAtt.h"

class CATSettingRepository;

class KDNEOptPropertyPageSettingAtt : public KDNIOptPropertyPageSettingAtt {
  CATDeclareClass;

 public:
  KDNEOptPropertyPageSettingAtt();
  ~KDNEOptPropertyPageSettingAtt() override;

  // Gives every option its value, in the order of the page.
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

 private:
  // The repository "KDNOptions", taken when the extension is made; not owned.
  CATSettingRepository* m_pRepository = nullptr;
};

#endif
