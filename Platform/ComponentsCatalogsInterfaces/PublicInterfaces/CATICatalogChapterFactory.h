#ifndef CATICatalogChapterFactory_h
#define CATICatalogChapterFactory_h
// The chapters of a catalog document ("catalog"). Offered by the root
// container of catalog documents (reached with CATInit::GetRootContainer).
// The chapters are written to the catalog's file and read back with it
// (records of src/CATCatalogObjects.cpp); CATCatalogModel builds them.

#include "CATICatalogChapter.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATICatalogChapterFactory;

class CATICatalogChapterFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new list of every chapter, in the order they were made (null for a
  // document that is no catalog).
  virtual CATListValCATICatalogChapter_var* ListChapters() = 0;
};

CATDeclareHandler(CATICatalogChapterFactory, CATBaseUnknown);

#endif
