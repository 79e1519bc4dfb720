#ifndef KDNECutAndPastableOnRepNode_h
#define KDNECutAndPastableOnRepNode_h
// Data extension of the late type "KDNRepNode" implementing
// CATICutAndPastable: offers the clipboard format "KDNRepNode" and does
// nothing itself; the window's tree-node container copies, pastes and
// removes. No format while an asynchronous PDM request runs or a script
// drives the system, nor before the format was bound (a list never holds a
// null format).

#include "CATBaseUnknown.h"
#include "CATICutAndPastable.h"
#include "CATMetaClass.h"

class KDNECutAndPastableOnRepNode : public CATICutAndPastable {
  CATDeclareClass;

 public:
  KDNECutAndPastableOnRepNode();
  ~KDNECutAndPastableOnRepNode() override;

  CATListPtrCATFormat ListExtractFormats(const CATListValCATBaseUnknown_var* pObjects) override;
  int BoundaryExtract(CATListValCATBaseUnknown_var& Objects, const CATListValCATBaseUnknown_var* pAlready,
                      const CATFormat* pFormat) override;
  CATBaseUnknown_var Extract(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;
  CATListPtrCATFormat ListPasteFormats(const CATBaseUnknown_var& spClipboard) override;
  CATListValCATBaseUnknown_var Paste(CATListValCATBaseUnknown_var& Objects, CATListValCATBaseUnknown_var* pTargets,
                                     const CATFormat* pFormat) override;
  int Create(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;
  int Update(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;
  CATListPtrCATFormat ListLinkFormats(const CATBaseUnknown_var& spClipboard) override;
  CATListValCATBaseUnknown_var Link(CATListValCATBaseUnknown_var& Objects, CATListValCATBaseUnknown_var* pTargets,
                                    const CATFormat* pFormat) override;
  CATListPtrCATFormat ListRemoveFormats(const CATListValCATBaseUnknown_var* pObjects) override;
  int BoundaryRemove(CATListValCATBaseUnknown_var& Objects, const CATListValCATBaseUnknown_var* pAlready,
                     const CATFormat* pFormat) override;
  int Remove(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;

 private:
  static CATListPtrCATFormat RepNodeFormats(const char* pcContext);
};

#endif
