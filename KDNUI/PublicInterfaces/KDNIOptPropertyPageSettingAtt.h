#ifndef KDNIOptPropertyPageSettingAtt_h
#define KDNIOptPropertyPageSettingAtt_h
// The typed access to the user options of the settings repository
// "KDNOptions", offered by the options' setting controller
// (GetKDNOptPropertyPageSettingCtrl). A getter reads the key; a missing key
// is first written with its default (Initialize does so for every key when
// the controller is made). A setter writes the key in memory and, for the
// load options, hands the value to the session's load-option modes
// (KDNSessionDialog). The four load-mode keys ("UseBothLoadOptions",
// "UseActivateDeactivate", "UseHideShow", "UseNoChangeLoad") hold one mode:
// setting one of them to 1 writes it with the other three 0; setting one to
// 0 leaves the mode as it is (a mode is left by choosing another).
//
// An info operation (GetInfo<Key>) fills a CATSettingInfo with what the
// administrator says of the key: whether it is locked (the options page then
// greys its controls) and whether it has the administrator's value. The five
// link and position flags are first written with their default when missing.
// A setter of a locked key fails (the repository refuses the write) and
// hands nothing to the session.
//
// Every operation: S_OK, or E_FAIL (no repository, a read or write refused,
// a value the key does not take).
//
// Main thread only.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"

class CATSettingInfo;

extern const IID IID_KDNIOptPropertyPageSettingAtt;

class KDNIOptPropertyPageSettingAtt : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Initialize() = 0;

#define KDN_OPTION_INT_ACCESS(Key)                \
  virtual HRESULT Get##Key(int& oValue) = 0;      \
  virtual HRESULT Set##Key(const int& iValue) = 0; \
  virtual HRESULT GetInfo##Key(CATSettingInfo* oInfo) = 0;
#define KDN_OPTION_FLAG_ACCESS(Key)                         \
  virtual HRESULT Get##Key(unsigned char& obValue) = 0;     \
  virtual HRESULT Set##Key(const unsigned char& ibValue) = 0; \
  virtual HRESULT GetInfo##Key(CATSettingInfo* oInfo) = 0;

  KDN_OPTION_INT_ACCESS(UseTakeOverDialogSearchSettings)
  KDN_OPTION_INT_ACCESS(UseShowRelations)
  KDN_OPTION_INT_ACCESS(UseNoChangeLoad)
  KDN_OPTION_INT_ACCESS(UseHideShow)
  KDN_OPTION_INT_ACCESS(UseActivateDeactivate)
  KDN_OPTION_INT_ACCESS(UseBothLoadOptions)
  // 1 off, 2 released cache and native, 3 native when locked, 4 released
  // cache only.
  KDN_OPTION_INT_ACCESS(ReleasedCacheMode)
  // Read as 1 (checked) or 0; set with a flag.
  virtual HRESULT GetUseShowCATDrawings(int& oValue) = 0;
  virtual HRESULT SetUseShowCATDrawings(const unsigned char& ibValue) = 0;
  virtual HRESULT GetInfoUseShowCATDrawings(CATSettingInfo* oInfo) = 0;
  virtual HRESULT GetUseShowLoadWithLink(int& oValue) = 0;
  virtual HRESULT SetUseShowLoadWithLink(const unsigned char& ibValue) = 0;
  virtual HRESULT GetInfoUseShowLoadWithLink(CATSettingInfo* oInfo) = 0;
  virtual HRESULT GetUseShowLoadWithDrawing(int& oValue) = 0;
  virtual HRESULT SetUseShowLoadWithDrawing(const unsigned char& ibValue) = 0;
  virtual HRESULT GetInfoUseShowLoadWithDrawing(CATSettingInfo* oInfo) = 0;
  KDN_OPTION_INT_ACCESS(UsePbListViewCust)
  virtual HRESULT GetDmuClearance(double& oValue) = 0;
  virtual HRESULT SetDmuClearance(const double& iValue) = 0;
  virtual HRESULT GetInfoDmuClearance(CATSettingInfo* oInfo) = 0;
  virtual HRESULT GetDuplicateStructure(unsigned char& obNoDrawings, unsigned char& obDrawingsInSession,
                                        unsigned char& obRelatedDrawings) = 0;
  virtual HRESULT SetDuplicateStructure(const unsigned char& ibNoDrawings, const unsigned char& ibDrawingsInSession,
                                        const unsigned char& ibRelatedDrawings) = 0;
  virtual HRESULT GetInfoDuplicateStructure(CATSettingInfo* oInfo) = 0;
  KDN_OPTION_FLAG_ACCESS(CopyPosition)
  KDN_OPTION_FLAG_ACCESS(LoadWithLinksCurrent)
  KDN_OPTION_FLAG_ACCESS(LoadWithLinksRecurse)
  KDN_OPTION_FLAG_ACCESS(OpenLinkedDocuments)
  KDN_OPTION_FLAG_ACCESS(CATProcessOpenLinkedDocuments)

#undef KDN_OPTION_INT_ACCESS
#undef KDN_OPTION_FLAG_ACCESS
};

CATDeclareHandler(KDNIOptPropertyPageSettingAtt, CATBaseUnknown);

#endif
