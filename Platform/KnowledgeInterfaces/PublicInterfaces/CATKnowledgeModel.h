#ifndef CATKnowledgeModel_h
#define CATKnowledgeModel_h
// Building knowledge content in the stand-in session: parameters, design
// tables, and what products and drawings publish. The host and tests use it
// to give a document the state a user would have made in CATIA.
//
// Content is session state: it lives as long as the objects that publish it
// and is not written to the document's file. A document's link to a sheet
// file is a link of kind "DesignTable" (CATDocument::AddLink, made by whoever
// builds the document); when a sheet is switched to another file
// (CATICkeSheet::SetFilePath), every such link of a session document to the
// old file names the new one, as CATIA's does, and the document's next save
// writes it.
//
// Products: every product (late type "ASMPRODUCT") is a publisher
// (CATIParmPublisher). A design table added with iInRelationSet TRUE goes into
// the product's relation set (made on first use); with FALSE it hangs
// directly under the product (as design tables below the bodies of a part
// do). Publishers list them as CATIParmPublisher.h tells.

#include <vector>

#include "CATICkeParm.h"
#include "CATIDesignTable.h"
#include "CATIParmPublisher.h"
#include "CATListValCATISpecObject_var.h"
#include "CATUnicodeString.h"

// What a publisher holds; shared by the publishers of this framework and of
// the drafting framework.
struct CATCkePublisherContent {
  std::vector<CATISpecObject_var> children;  // parameters and loose design tables
  CATISpecObject_var relationSet;            // null until first needed

  void List(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren);
  void Append(const CATISpecObject_var& iChild);
  // The relation set, made on first use.
  CATISpecObject_var RelationSet();
};

// A publisher that keeps its content itself: products' publishers and
// drawings derive from it (CATImplementBOA(CATIParmPublisher, <class>)).
class CATCkePublisherBase : public CATIParmPublisher {
 public:
  void GetAllChildren(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren) override {
    m_content.List(iInterfaceName, oChildren);
  }
  void Append(const CATISpecObject_var& iChild) override { m_content.Append(iChild); }
  CATCkePublisherContent m_content;
};

class CATKnowledgeModel {
 public:
  // A new parameter. iTypeName "" makes a parameter without type; with
  // iHasValue FALSE it has no value object.
  static CATICkeParm_var NewParameter(const CATUnicodeString& iName, const CATUnicodeString& iTypeName,
                                      const CATUnicodeString& iValue, CATBoolean iHasValue = TRUE);
  // A new design table shown as iName, reading the sheet file iSheetPath.
  static CATIDesignTable_var NewDesignTable(const CATUnicodeString& iName, const CATUnicodeString& iSheetPath);
  // The design table's alias ("CkeAliasName"); an empty alias removes it.
  static HRESULT SetAlias(const CATIDesignTable_var& iTable, const CATUnicodeString& iAlias);
  static HRESULT SetActivated(const CATIDesignTable_var& iTable, CATBoolean iActivated);
  // Takes the sheet away (GetSheet then answers null).
  static HRESULT RemoveSheet(const CATIDesignTable_var& iTable);

  // Publishes the object under a publisher (a product, a drawing): a
  // parameter, a design table (see above) or any feature. E_FAIL when the
  // object is no publisher.
  static HRESULT AddParameter(const CATBaseUnknown_var& iPublisher, const CATICkeParm_var& iParm);
  static HRESULT AddDesignTable(const CATBaseUnknown_var& iPublisher, const CATIDesignTable_var& iTable,
                                CATBoolean iInRelationSet = TRUE);
  static HRESULT AddObject(const CATBaseUnknown_var& iPublisher, const CATISpecObject_var& iObject);

  // Test switch: without the function factory GetFunctionFactory answers null.
  static void SetFunctionFactoryAvailable(CATBoolean iAvailable);
};

#endif
