#ifndef CATIPersistent_h
#define CATIPersistent_h
// The persistence state of a document.

#include "CATMacForIUnknown.h"
// ---- saving and loading ----
#include <vector>

// A storage name given as bytes.
typedef std::vector<unsigned char> _SEQUENCE_octet;
// ---- end ----

extern const IID IID_CATIPersistent;

class CATIPersistent : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // TRUE while the document has changes that are not saved.
  virtual CATBoolean Dirty() = 0;
  // ---- saving and loading ----
  // A document of a program's own type (CATDocumentServices.h) is written and
  // read by its type's own CATIPersistent: the document services call Save,
  // SaveAs (with the new storage name and TRUE) and, when they open its file,
  // Load (with the storage name and 0), then CATInit::Init. They report a
  // failure when one of these throws a CATIA error. For the object modeler's
  // own documents Save and SaveAs write through CATDocumentServices and throw
  // a CATIA error when it fails; Load and the byte forms do nothing.
  virtual void Save() = 0;
  virtual void SaveAs(const char* iStorageName, CATBoolean iBecomesCurrent) = 0;
  virtual void SaveAs_B(const _SEQUENCE_octet& iStorageName, CATBoolean iBecomesCurrent) = 0;
  virtual void Load(const char* iStorageName, int iReadOnly) = 0;
  virtual void Load_B(const _SEQUENCE_octet& iStorageName, int iReadOnly) = 0;
  // ---- end ----
};

CATDeclareHandler(CATIPersistent, CATBaseUnknown);

#endif
