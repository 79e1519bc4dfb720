#ifndef CATICutAndPastable_h
#define CATICutAndPastable_h
// An object's part in the frame's copy, cut, paste and delete: the formats it
// can be extracted in, pasted in, linked in and removed in, and the
// operations themselves. The frame offers an operation on an object only
// when the object lists at least one format for it. Lists are returned by
// value; the formats in them are the registry's (CATFormat.h).

#include "CATBaseUnknown.h"
#include "CATFormat.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATICutAndPastable;

class CATICutAndPastable : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATListPtrCATFormat ListExtractFormats(const CATListValCATBaseUnknown_var* iObjects) = 0;
  virtual int BoundaryExtract(CATListValCATBaseUnknown_var& ioObjects, const CATListValCATBaseUnknown_var* iAlready,
                              const CATFormat* iFormat) = 0;
  virtual CATBaseUnknown_var Extract(CATListValCATBaseUnknown_var& ioObjects, const CATFormat* iFormat) = 0;
  virtual CATListPtrCATFormat ListPasteFormats(const CATBaseUnknown_var& iClipboard) = 0;
  virtual CATListValCATBaseUnknown_var Paste(CATListValCATBaseUnknown_var& ioObjects,
                                             CATListValCATBaseUnknown_var* iTargets, const CATFormat* iFormat) = 0;
  virtual int Create(CATListValCATBaseUnknown_var& ioObjects, const CATFormat* iFormat) = 0;
  virtual int Update(CATListValCATBaseUnknown_var& ioObjects, const CATFormat* iFormat) = 0;
  virtual CATListPtrCATFormat ListLinkFormats(const CATBaseUnknown_var& iClipboard) = 0;
  virtual CATListValCATBaseUnknown_var Link(CATListValCATBaseUnknown_var& ioObjects,
                                            CATListValCATBaseUnknown_var* iTargets, const CATFormat* iFormat) = 0;
  virtual CATListPtrCATFormat ListRemoveFormats(const CATListValCATBaseUnknown_var* iObjects) = 0;
  virtual int BoundaryRemove(CATListValCATBaseUnknown_var& ioObjects, const CATListValCATBaseUnknown_var* iAlready,
                             const CATFormat* iFormat) = 0;
  virtual int Remove(CATListValCATBaseUnknown_var& ioObjects, const CATFormat* iFormat) = 0;
};

CATDeclareHandler(CATICutAndPastable, CATBaseUnknown);

#endif
