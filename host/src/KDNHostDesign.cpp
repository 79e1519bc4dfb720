// A designer's changes to the session's documents and the PDM server's vault
// (see the header).

#include "KDNHostDesign.h"

#include <algorithm>
#include <utility>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATError.h"
#include "CATIBlockMovable.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATKnowledgeModel.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMathTransformation.h"
#include "CATUnicodeString.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNHostDumps.h"
#include "KDNHostScript.h"
#include "KDNSchemaUtil.h"

// Carries out one script line against the session: it edits, moves, dirties or checks a document
// through the CATIA interfaces, or lists what the PDM peer program holds. IsDesignLine claims a
// line, CheckLine counts and tests its arguments, and Run then indexes those arguments without
// testing them again, so the three belong in that order. Lines that point at a product find it
// through DesignProductAt, which walks the instance names down from the root. The dumps go through
// DesignAdmin instead, which starts the peer as a child process and returns its text for
// filtering. Failures come back as an outcome holding false and a message for the script's user.
extern char** environ;

namespace {

KDNHostOutcome DesignDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome DesignRefused(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

// Cuts the storage name after its last slash, so that messages name a file without its folder:
// "/a/b/Bolt.CATPart" gives "Bolt.CATPart". A name without a slash comes back whole.
std::string DesignFileName(CATDocument* pDocument) {
  const std::string Path = pDocument->StorageName().ConvertToStdString();
  const size_t iSlash = Path.find_last_of('/');
  return iSlash == std::string::npos ? Path : Path.substr(iSlash + 1);
}

// Asks the reference before the product itself, because an instance is held by its father's
// document while its reference lives in the component's own file. Without a document to name, the
// answer is "?", so callers can put it into a message untested.
std::string DesignFileOf(const CATIProduct_var& spProduct) {
  const CATIProduct_var spReference = spProduct->GetReferenceProduct();
  CATILinkableObject_var spLinkable(!!spReference ? spReference : spProduct);
  CATDocument* pDocument = !!spLinkable ? spLinkable->GetDocument() : nullptr;
  return pDocument ? DesignFileName(pDocument) : std::string("?");
}

// The whole text has to be a number: "12.5" passes, while "12mm" stops the conversion at the "m"
// and fails. The empty text is refused first, since strtod would leave the end pointer on its
// terminator just as after a full conversion. *pValue is written on success alone.
bool DesignIsNumber(const std::string& iText, double* pValue) {
  if (iText.empty()) return false;
  char* pcEnd = nullptr;
  // strtod reports an out-of-range value through errno but does not reset it on success, so an
  // older error would otherwise refuse a good number.
  errno = 0;
  const double Value = std::strtod(iText.c_str(), &pcEnd);
  if (errno != 0 || !pcEnd || *pcEnd != '\0') return false;
  *pValue = Value;
  return true;
}

// The product at the path below the document's root ("." the root itself).
CATIProduct_var DesignProductAt(const std::string& iDocument, const std::string& iPath, CATDocument** ppDocument,
                                std::string* pProblem, std::vector<CATIProduct_var>* pSteps = nullptr) {
  // Also fills *ppDocument, which the message for a missing instance further down and the callers'
  // own messages rely on.
  CATIProduct_var spProduct = KDNHostDumps::FindRootProduct(iDocument, nullptr, pProblem, ppDocument);
  if (!spProduct) return CATIProduct_var();
  // The root goes in first, so pSteps holds one entry more than the path has names: "A.1/B.1"
  // leaves root, A.1, B.1. DesignRemove finds the father by this order.
  if (pSteps) pSteps->push_back(spProduct);
  if (iPath == ".") return spProduct;
  std::stringstream Steps(iPath);
  std::string Step;
  // Each turn goes down one level, with spProduct as the father to search. An empty path yields no
  // step at all, and the root is returned as for ".".
  while (std::getline(Steps, Step, '/')) {
    CATIProduct_var spFound;
    CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren("CATIProduct");
    // CATIA lists count from 1. A null list is treated as no children, and the search stops at the
    // first child with the name, so of two children with equal names the earlier one is taken.
    for (int i = 1; pChildren && i <= pChildren->Size() && !spFound; i++) {
      CATIProduct_var spChild((*pChildren)[i]);
      CATUnicodeString usName;
      if (!!spChild && SUCCEEDED(spChild->GetPrdInstanceName(usName)) && usName.ConvertToStdString() == Step)
        spFound = spChild;
    }
    // The list belongs to the caller, its elements do not: spFound holds its own reference and
    // outlives it. Deleting here, before the test below, covers both the way on and the way out.
    delete pChildren;
    if (!spFound) {
      *pProblem = "no instance " + KDNHostScript::Quote(Step) + " on the path " + KDNHostScript::Quote(iPath) +
                  " in " + DesignFileName(*ppDocument);
      // pSteps keeps the products found so far, so after a failure it is a partial path and not an
      // empty one.
      return CATIProduct_var();
    }
    spProduct = spFound;
    if (pSteps) pSteps->push_back(spProduct);
  }
  return spProduct;
}

// The part number and the instance name are set on the product itself, the other properties
// through CATIPrdProperties. Names are compared exactly, capitals included.
HRESULT DesignSetProperty(const CATIProduct_var& spProduct, const std::string& iProperty,
                          const CATUnicodeString& usValue) {
  if (iProperty == "PartNumber") {
    // This setter's result is not looked at here, so a part number counts as set once the call
    // returns.
    spProduct->SetPartNumber(usValue);
    return S_OK;
  }
  // The instance's own name, as CATIA's properties of an instance rename it.
  if (iProperty == "InstanceName") return spProduct->SetPrdInstanceName(usValue);
  // Building the handle queries the interface, and a product that lacks it gives a null handle,
  // which has to be caught before the first call through it.
  CATIPrdProperties_var spProperties(spProduct);
  if (!spProperties) return E_NOINTERFACE;
  if (iProperty == "Nomenclature") return spProperties->SetNomenclature(usValue);
  if (iProperty == "Revision") return spProperties->SetRevision(usValue);
  if (iProperty == "Definition") return spProperties->SetDefinition(usValue);
  if (iProperty == "DescriptionRef") return spProperties->SetDescriptionRef(usValue);
  if (iProperty == "Source") return spProperties->SetSource(usValue);
  if (iProperty == "DescriptionInst") return spProperties->SetDescriptionInst(usValue);
  // Any other name is taken for a user property's, so a further built-in property needs its own
  // test above this line.
  return spProperties->SetUserProperty(iProperty.c_str(), usValue);
}

// The reading side of DesignSetProperty, with the part number from the product and the rest
// through CATIPrdProperties. Callers should read *pusValue after a success result alone.
HRESULT DesignGetProperty(const CATIProduct_var& spProduct, const std::string& iProperty, CATUnicodeString* pusValue) {
  if (iProperty == "PartNumber") {
    *pusValue = spProduct->GetPartNumber();
    return S_OK;
  }
  CATIPrdProperties_var spProperties(spProduct);
  if (!spProperties) return E_NOINTERFACE;
  if (iProperty == "Nomenclature") return spProperties->GetNomenclature(*pusValue);
  if (iProperty == "Revision") return spProperties->GetRevision(*pusValue);
  if (iProperty == "Definition") return spProperties->GetDefinition(*pusValue);
  if (iProperty == "DescriptionRef") return spProperties->GetDescriptionRef(*pusValue);
  if (iProperty == "Source") return spProperties->GetSource(*pusValue);
  if (iProperty == "DescriptionInst") return spProperties->GetDescriptionInst(*pusValue);
  return spProperties->GetUserProperty(iProperty.c_str(), *pusValue);
}

// A property as the product's Properties dialog labels it; a user property
// by its own name.
std::string DesignPropertySeen(const std::string& iProperty) {
  // These titles go into messages; the property calls still get the script's own name.
  // "DescriptionRef" is shown as "Description", for example, and a name not in the table is quoted
  // as it stands.
  static const std::pair<const char*, const char*> kTitles[] = {
      {"PartNumber", "Part Number"},  {"Nomenclature", "Nomenclature"}, {"Revision", "Revision"},
      {"Definition", "Definition"},   {"DescriptionRef", "Description"}, {"Source", "Source"},
      {"DescriptionInst", "Instance description"}, {"InstanceName", "Instance Name"}};
  for (const auto& Title : kTitles)
    if (iProperty == Title.first) return KDNHostScript::Quote(Title.second);
  return KDNHostScript::Quote(iProperty);
}

// A path as the designer points at it: the root product, or the instance
// path.
std::string DesignPathSeen(const std::string& iPath) { return KDNHostScript::ProductPathSeen(iPath); }

// The product at a path, with its file.
std::string DesignProductSeen(const std::string& iPath, const CATIProduct_var& spProduct) {
  return DesignPathSeen(iPath) + " (" + DesignFileOf(spProduct) + ")";
}

// What the designer reads in the product's properties.
KDNHostOutcome DesignExpectProduct(const std::vector<std::string>& iArguments) {
  // The arguments are the word "product", then document, path, property and expected value, at
  // indexes 0 to 4. DesignEditProduct uses the same layout.
  CATDocument* pDocument = nullptr;
  std::string Problem;
  const CATIProduct_var spProduct = DesignProductAt(iArguments[1], iArguments[2], &pDocument, &Problem);
  if (!spProduct) return DesignRefused(Problem);
  const std::string& Property = iArguments[3];
  CATUnicodeString usValue;
  const HRESULT hr = DesignGetProperty(spProduct, Property, &usValue);
  // The last CATIA error outlives the call that raised it, so it is cleared once hr holds the
  // result; a later command could otherwise pick it up as its own.
  CATError::CATCleanLastError();
  const std::string Where = DesignPropertySeen(Property) + " of " + DesignProductSeen(iArguments[2], spProduct);
  if (FAILED(hr)) return DesignRefused(Where + " cannot be read");
  const std::string Value = usValue.ConvertToStdString();
  // The comparison is of exact text: case and blanks count, and "1.0" does not match "1". The
  // message gives both values so that the script's user can see the difference.
  if (Value != iArguments[4]) return DesignRefused("expected " + Where + " to be \"" + iArguments[4] + "\", it is \"" + Value + "\"");
  return DesignDone(Where + " is \"" + Value + "\"");
}

// Success means that the setter reported no failure; the value is not read back here. An empty
// value passes CheckLine and is handed on as empty text.
KDNHostOutcome DesignEditProduct(const std::vector<std::string>& iArguments) {
  CATDocument* pDocument = nullptr;
  std::string Problem;
  const CATIProduct_var spProduct = DesignProductAt(iArguments[1], iArguments[2], &pDocument, &Problem);
  if (!spProduct) return DesignRefused(Problem);
  const std::string& Property = iArguments[3];
  const HRESULT hr = DesignSetProperty(spProduct, Property, CATUnicodeString(iArguments[4].c_str()));
  CATError::CATCleanLastError();
  if (FAILED(hr))
    return DesignRefused("the property " + Property + " of " + KDNHostScript::Quote(iArguments[2]) + " in " +
                         DesignFileName(pDocument) + " cannot be set");
  return DesignDone(DesignPropertySeen(Property) + " of " + DesignProductSeen(iArguments[2], spProduct) + " set to " +
                    KDNHostScript::Quote(iArguments[4]));
}

// A designer inserts an existing component: a new instance of the reference
// of the product at the source path, under the product at the path (in its
// reference), named as CATIA names it.
KDNHostOutcome DesignInsert(const std::vector<std::string>& iArguments) {
  CATDocument* pDocument = nullptr;
  std::string Problem;
  const CATIProduct_var spFather = DesignProductAt(iArguments[1], iArguments[2], &pDocument, &Problem);
  if (!spFather) return DesignRefused(Problem);
  // The component comes from the same document, or is the root of another
  // session document named by its file (CATIA's Insert > Existing Component).
  const std::string& Source = iArguments[3];
  // Tests for a file ending with at least one character before it. "Bolt.CATPart" has 12
  // characters and the ending 8, so the comparison starts at 4; ".CATPart" alone is no match, and
  // neither is another spelling of the capitals.
  const auto EndsWith = [&Source](const std::string& iEnd) {
    return Source.size() > iEnd.size() && Source.compare(Source.size() - iEnd.size(), iEnd.size(), iEnd) == 0;
  };
  // A separate pointer for the source's document, so that pDocument goes on naming the document
  // inserted into, which the messages below report.
  CATDocument* pSourceDocument = nullptr;
  // The ending decides how the source is read: "Bolt.CATPart" is looked up as a document and its
  // root taken, while "Sub.1/Bolt.1" is walked as an instance path in the target document.
  const CATIProduct_var spSource = EndsWith(".CATPart") || EndsWith(".CATProduct")
                                       ? DesignProductAt(Source, ".", &pSourceDocument, &Problem)
                                       : DesignProductAt(iArguments[1], Source, &pDocument, &Problem);
  if (!spSource) return DesignRefused(Problem);
  // AddProduct is given a reference, and the source may be an instance, hence this step. A null
  // reference skips the insertion and ends in the refusal below.
  const CATIProduct_var spReference = spSource->GetReferenceProduct();
  const CATIProduct_var spInstance = !!spReference ? spFather->AddProduct(spReference) : CATIProduct_var();
  CATError::CATCleanLastError();
  CATUnicodeString usName;
  if (!spInstance || FAILED(spInstance->GetPrdInstanceName(usName))) {
    CATError::CATCleanLastError();
    return DesignRefused("the component of " + KDNHostScript::Quote(iArguments[3]) + " cannot be inserted under " +
                         DesignPathSeen(iArguments[2]) + " in " + DesignFileName(pDocument));
  }
  // spReference can be used here without a test: had it been null, spInstance would be null too
  // and the function would have returned above.
  return DesignDone(KDNHostScript::Quote(usName.ConvertToStdString()) + " -> " +
                    spReference->GetPartNumber().ConvertToStdString() + " (" + DesignFileOf(spInstance) +
                    ") inserted under " + DesignPathSeen(iArguments[2]) + " in " + DesignFileName(pDocument));
}

// A designer inserts a new component (CATIA's Insert > New Part / New
// Product): a new document of the type, in no folder and in no window, whose
// root becomes a new instance under the product at the path (in its
// reference).
KDNHostOutcome DesignInsertNew(const std::vector<std::string>& iArguments) {
  CATDocument* pDocument = nullptr;
  std::string Problem;
  const CATIProduct_var spFather = DesignProductAt(iArguments[1], iArguments[2], &pDocument, &Problem);
  if (!spFather) return DesignRefused(Problem);
  CATDocument* pNew = nullptr;
  CATIProduct_var spNewRoot;
  // Failures are not reported step by step. If the document cannot be made or has no root,
  // spNewRoot stays null, no instance is added, and the one refusal below answers for it.
  if (SUCCEEDED(CATDocumentServices::New(iArguments[3].c_str(), pNew)) && pNew) {
    CATIDocRoots_var spRoots(pNew);
    CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
    // The first root, at index 1, is the new document's product. The assignment queries
    // CATIProduct, so a root of another kind leaves the handle null.
    if (pRoots && pRoots->Size() > 0) spNewRoot = (*pRoots)[1];
    delete pRoots;
  }
  const CATIProduct_var spFatherReference = spFather->GetReferenceProduct();
  // Where the father gives no reference, the father itself takes the new component.
  const CATIProduct_var spReference = !!spFatherReference ? spFatherReference : spFather;
  const CATIProduct_var spInstance = !!spNewRoot ? spReference->AddProduct(spNewRoot) : CATIProduct_var();
  CATError::CATCleanLastError();
  CATUnicodeString usName;
  // Two failures meet here: no instance was made, or its name cannot be read. The new document is
  // removed in the first case alone, because once an instance exists the assembly refers to that
  // document.
  if (!spInstance || FAILED(spInstance->GetPrdInstanceName(usName))) {
    // The new document the insert could not take leaves the session again.
    if (pNew && !spInstance) (void)CATDocumentServices::Remove(*pNew);
    // Cleared a second time because reading the name and removing the document come after the
    // first clearing and may leave errors of their own.
    CATError::CATCleanLastError();
    return DesignRefused("no new " + iArguments[3] + " can be inserted under " + DesignPathSeen(iArguments[2]) +
                         " in " + DesignFileName(pDocument));
  }
  return DesignDone("new " + iArguments[3] + " " + KDNHostScript::Quote(usName.ConvertToStdString()) + " -> " +
                    spNewRoot->GetPartNumber().ConvertToStdString() + " (" + DesignFileOf(spInstance) +
                    ") inserted under " + DesignPathSeen(iArguments[2]) + " in " + DesignFileName(pDocument));
}

// A designer deletes the instance at the path (not the root) from its
// father.
KDNHostOutcome DesignRemove(const std::vector<std::string>& iArguments) {
  // The root has no father to be removed from. Its step list would hold one entry, and the index
  // of the father below would wrap around below zero.
  if (iArguments[2] == ".") return DesignRefused("the root product cannot be removed");
  CATDocument* pDocument = nullptr;
  std::string Problem;
  std::vector<CATIProduct_var> Steps;
  if (!DesignProductAt(iArguments[1], iArguments[2], &pDocument, &Problem, &Steps)) return DesignRefused(Problem);
  // The entry before the last is the father: for "A.1/B.1" the list is root, A.1, B.1, so A.1 at
  // index 1 removes B.1. A path that is neither "." nor empty has at least one step, which gives
  // the two entries needed here; CheckLine refuses the empty one.
  const HRESULT hr = Steps[Steps.size() - 2]->RemoveProduct(Steps.back());
  CATError::CATCleanLastError();
  if (FAILED(hr))
    return DesignRefused(KDNHostScript::Quote(iArguments[2]) + " cannot be removed from " + DesignFileName(pDocument));
  return DesignDone(KDNHostScript::Quote(iArguments[2]) + " removed from " + DesignFileName(pDocument));
}

// edit flexible DOC PATH on|off: the designer makes the sub-assembly's
// instance flexible or rigid again (Edit > Components > Flexible/Rigid
// Sub-Product).
KDNHostOutcome DesignFlexible(const std::vector<std::string>& iArguments) {
  if (iArguments[2] == ".") return DesignRefused("the root product is no instance to make flexible");
  CATDocument* pDocument = nullptr;
  std::string Problem;
  const CATIProduct_var spInstance = DesignProductAt(iArguments[1], iArguments[2], &pDocument, &Problem);
  if (!spInstance) return DesignRefused(Problem);
  CATIBlockMovable_var spBlock(spInstance);
  // CheckLine lets through "on" and "off" alone, so whatever is not "on" means rigid.
  const bool bFlexible = iArguments[3] == "on";
  // An instance without the interface is given a failure code, so that it takes the same refusal
  // as a call that failed.
  const HRESULT hr = !spBlock ? E_FAIL : spBlock->SetSoft(bFlexible ? TRUE : FALSE);
  CATError::CATCleanLastError();
  if (FAILED(hr)) return DesignRefused(KDNHostScript::Quote(iArguments[2]) + " cannot be made flexible or rigid");
  return DesignDone(KDNHostScript::Quote(iArguments[2]) + " in " + DesignFileName(pDocument) + " is a " +
                    (bFlexible ? "flexible" : "rigid") + " sub-assembly");
}

// "move" has no second word, so the arguments start with the document at index 0 and the path at
// 1, one lower than for the "edit" lines. The coordinates are at 2 to 4.
KDNHostOutcome DesignMove(const std::vector<std::string>& iArguments) {
  if (iArguments[1] == ".") return DesignRefused("the root product has no position to change");
  CATDocument* pDocument = nullptr;
  std::string Problem;
  const CATIProduct_var spInstance = DesignProductAt(iArguments[0], iArguments[1], &pDocument, &Problem);
  if (!spInstance) return DesignRefused(Problem);
  CATIMovable_var spMovable(spInstance);
  if (!spMovable) return DesignRefused(KDNHostScript::Quote(iArguments[1]) + " cannot be moved");
  // Nine coefficients of the rotation part followed by three of the translation. Starting from the
  // present position keeps the orientation, as just the last three are replaced: "move DOC PATH 10
  // 0 5" writes 10, 0 and 5 to indexes 9, 10 and 11.
  double Coef[12];
  // The position is read and written with the same empty reference movable. Changing one of the
  // two calls alone would mix coordinates of different frames.
  spMovable->GetPosition(CATIMovable_var(), FALSE).GetCoef(Coef);
  // The result can be ignored because CheckLine has already converted these same texts. A text
  // that did not convert would leave the old coordinate in place.
  for (int i = 0; i < 3; i++) DesignIsNumber(iArguments[2 + i], &Coef[9 + i]);
  const HRESULT hr = spMovable->SetPosition(CATMathTransformation(Coef), CATIMovable_var());
  CATError::CATCleanLastError();
  if (FAILED(hr)) return DesignRefused(KDNHostScript::Quote(iArguments[1]) + " cannot be moved");
  return DesignDone(KDNHostScript::Quote(iArguments[1]) + " in " + DesignFileName(pDocument) + " moved to (" +
                    iArguments[2] + " " + iArguments[3] + " " + iArguments[4] + ")");
}

KDNHostOutcome DesignDirty(const std::string& iDocument) {
  std::string Problem;
  CATDocument* pDocument = KDNHostDumps::FindDocument(iDocument, &Problem);
  if (!pDocument) return DesignRefused(Problem);
  // Sets the modified mark without touching the content, so a script can have a document treated
  // as changed without editing it.
  pDocument->SetDirty(TRUE);
  return DesignDone(DesignFileName(pDocument) + " modified");
}

// A design table reading the sheet file put into the document: a drawing's
// own, or under the root product of a part or product; the document becomes
// modified, as CATIA makes it.
KDNHostOutcome DesignAddDesignTable(const std::string& iDocument, const std::string& iSheet) {
  std::string Problem;
  CATDocument* pDocument = KDNHostDumps::FindDocument(iDocument, &Problem);
  if (!pDocument) return DesignRefused(Problem);
  std::error_code Error;
  // Tested before the model is touched, so a refusal leaves the document as it was. The overload
  // with an error code returns false for a missing path instead of throwing, and a folder is
  // refused as well. A relative path is taken from the process's working folder.
  if (!std::filesystem::is_regular_file(iSheet, Error)) return DesignRefused("no sheet file " + iSheet);
  // The drawing is tried first, and a null answer sends the search on to the root product.
  // Whichever is found becomes the publisher that the table is added to.
  CATBaseUnknown_var spPublisher = CATDftDrawingModel::GetDrawing(*pDocument);
  if (!spPublisher) {
    CATIProduct_var spRoot;
    if (FAILED(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)) || !spRoot) {
      CATError::CATCleanLastError();
      return DesignRefused(DesignFileName(pDocument) + " is neither a drawing nor a part or product");
    }
    spPublisher = spRoot;
  }
  // The table is named after the sheet without folder and last extension: "/data/sizes.xls" gives
  // "sizes".
  const std::string Name = std::filesystem::path(iSheet).stem().string();
  if (FAILED(CATKnowledgeModel::AddDesignTable(
          spPublisher, CATKnowledgeModel::NewDesignTable(Name.c_str(), iSheet.c_str()))))
    return DesignRefused("the design table could not be added to " + DesignFileName(pDocument));
  // Reached after a successful add alone, so a refused table does not mark the document as
  // modified.
  pDocument->SetDirty(TRUE);
  return DesignDone("design table " + Name + " added to " + DesignFileName(pDocument) + "; it is modified");
}

// A parameter of the drawing set as the designer sets it in CATIA (a text
// of the title block, say): a parameter the drawing lacks is made; the
// drawing becomes modified when its value changed.
KDNHostOutcome DesignEditDrawing(const std::string& iDocument, const std::string& iParameter,
                                 const std::string& iValue) {
  std::string Problem;
  CATDocument* pDocument = KDNHostDumps::FindDocument(iDocument, &Problem);
  if (!pDocument) return DesignRefused(Problem);
  if (!CATDftDrawingModel::GetDrawing(*pDocument)) return DesignRefused(DesignFileName(pDocument) + " is no drawing");
  // Names and values are parallel lists matched by position; this command puts one entry into
  // each.
  CATListValCATUnicodeString Names, Values;
  Names.Append(iParameter.c_str());
  Values.Append(iValue.c_str());
  unsigned char bChanged = FALSE;
  if (FAILED(KDNDrawingUtil::SetParameterToDrawing(pDocument, Names, Values, KDN_DRW_ATTR_MODIF_ALL, &bChanged, TRUE))) {
    CATError::CATCleanLastError();
    return DesignRefused("the parameter " + iParameter + " of " + DesignFileName(pDocument) + " could not be set");
  }
  // Both outcomes count as success, and bChanged merely chooses the wording. A script can thus set
  // the same value twice without a refusal.
  return DesignDone(iParameter + " of " + DesignFileName(pDocument) + " set to " + KDNHostScript::Quote(iValue) +
                    (bChanged ? "; it is modified" : "; it had that value already"));
}

// Runs the program with the arguments (never through a shell) and collects
// what it writes; its exit code, -1 when it did not end normally or could not
// be started.
int DesignRunProgram(const std::vector<std::string>& iArguments, std::string* pOutput) {
  // Pipe[0] is the end this process reads, Pipe[1] the one the child writes to.
  int Pipe[2];
  if (::pipe(Pipe) != 0) return -1;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // Standard output and standard error both go into the pipe, so the peer's error text lands in
  // *pOutput too, where DesignAdmin takes it for its message.
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
  // File actions run in the order they were added, so the child has its two duplicates before its
  // original pipe ends are closed.
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
  std::vector<char*> Argv;
  // posix_spawn wants pointers to non-const characters, hence the cast. They point into
  // iArguments, which has to stay unchanged until the call is over.
  for (const std::string& Argument : iArguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
  // The argument array has to end with a null pointer, which is how its length is known.
  Argv.push_back(nullptr);
  pid_t Pid = 0;
  // The first argument is both the program to start and its own argument 0. posix_spawn does not
  // search PATH, so it has to be a usable path. The error is the return value and not errno.
  const int iError = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  ::close(Pipe[1]);
  if (iError != 0) {
    ::close(Pipe[0]);
    return -1;
  }
  char Buffer[4096];
  // Ends when all write ends of the pipe are closed. That is why this process closes its own copy
  // first: while it stayed open, read would wait for ever after the child had gone.
  for (;;) {
    // A positive count is that many bytes, with no terminator, and is appended by length. Zero is
    // the end of the output; a read interrupted by a signal is tried again, and any other error
    // ends the loop.
    const ssize_t iRead = ::read(Pipe[0], Buffer, sizeof Buffer);
    if (iRead > 0) {
      pOutput->append(Buffer, static_cast<size_t>(iRead));
    } else if (iRead == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(Pipe[0]);
  // Waiting comes after the reading on purpose: a child with more output than the pipe holds
  // blocks until someone reads, and waiting for it first would stop both. The wait also releases
  // the child's process entry.
  int iStatus = 0;
  while (::waitpid(Pid, &iStatus, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and is reported as -1, the same as one that was not
  // started.
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// The peer program behind the schema's SOAP client and the store the SOAP
// target names ("sqlite:PATH"), or the reason why there are none.
bool DesignPeerStore(std::string* pPeer, std::string* pTarget, std::string* pProblem) {
  // Both settings have to be there, the store as well as the program. *pPeer and *pTarget are
  // meant for use after true alone; *pTarget may already be filled when the answer is false.
  CATUnicodeString usTarget, usProgram;
  if (FAILED(KDNSchemaUtil::GetSoapTargetUrl(&usTarget)) || FAILED(KDNSchemaUtil::GetSoapClientCallPath(&usProgram))) {
    CATError::CATCleanLastError();
    *pProblem = "the schema names no PDM server and SOAP client program";
    return false;
  }
  *pTarget = usTarget.ConvertToStdString();
  // rfind from position 0 can match at the start alone, which makes this a prefix test:
  // "sqlite:/data/store" passes, a web address does not.
  if (pTarget->rfind("sqlite:", 0) != 0) {
    *pProblem = "the PDM server " + KDNHostScript::Quote(*pTarget) + " is no store of the PDM peer";
    return false;
  }
  // The SOAP client is a link to the peer program, whose admin personality
  // answers under the peer's own name only.
  std::error_code Error;
  // canonical follows links to their end and needs the path to exist, so Peer is the file the
  // client program leads to. A failure goes into Error instead of being thrown. A result whose
  // name still begins with "KdnAras" is refused as well.
  const std::filesystem::path Peer = std::filesystem::canonical(usProgram.ConvertToStdString(), Error);
  if (Error || Peer.filename().string().rfind("KdnAras", 0) == 0) {
    *pProblem = "the SOAP client program " + KDNHostScript::Quote(usProgram.ConvertToStdString()) +
                " is no link to the PDM peer";
    return false;
  }
  *pPeer = Peer.string();
  return true;
}

// What the peer's admin personality writes for the command ("dump",
// "journal"); false with the reason when it could not. *piExit is its exit
// code (3 for "dump": written, and the store is inconsistent).
bool DesignAdmin(const std::string& iCommand, std::string* pOutput, int* piExit, std::string* pProblem) {
  // *pOutput is filled before the exit code is judged, so a refusal can quote what the peer wrote,
  // and a peer that could not be started shows as exit -1.
  std::string Peer, Target;
  if (!DesignPeerStore(&Peer, &Target, pProblem)) return false;
  *piExit = DesignRunProgram({Peer, "admin", Target, iCommand}, pOutput);
  // Exit 3 is a usable answer for "dump" alone; "journal" with exit 3 is refused like any other
  // failure. Callers therefore see 0 or 3 for a dump.
  if (*piExit == 0 || (iCommand == "dump" && *piExit == 3)) return true;
  *pProblem = "the peer's admin personality did not " + iCommand + " the store (exit " + std::to_string(*piExit) +
              "): " + *pOutput;
  return false;
}

KDNHostOutcome DesignDumpVault(std::ostream& out) {
  std::string Output, Problem;
  int iExit = 0;
  if (!DesignAdmin("dump", &Output, &iExit, &Problem)) return DesignRefused(Problem);
  size_t iFiles = 0;
  std::stringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line)) {
    // The blank belongs to the test, so a line whose first word merely begins with "file" is not
    // counted. Problem lines are shown but not counted.
    if (Line.rfind("file ", 0) == 0) iFiles++;
    if (Line.rfind("file ", 0) == 0 || Line.rfind("problem ", 0) == 0) out << "  " << Line << "\n";
  }
  // The exit code is 0 or 3 by now, so anything but 0 is the peer's word that the store is
  // inconsistent. That does not make the command fail: the outcome is still a success.
  return DesignDone(std::to_string(iFiles) + (iFiles == 1 ? " file version" : " file versions") + " in the vault, " +
                    (iExit == 0 ? "consistent" : "INCONSISTENT"));
}

// The lines of the store of the kinds asked for (default: items and
// relations), in the store's order.
KDNHostOutcome DesignDumpStore(const std::vector<std::string>& iKinds, std::ostream& out) {
  std::string Output, Problem;
  int iExit = 0;
  if (!DesignAdmin("dump", &Output, &iExit, &Problem)) return DesignRefused(Problem);
  // The first entry is the word "store" itself and is skipped. The range needs that entry to
  // exist, which IsDesignLine has made sure of.
  std::vector<std::string> Kinds(iKinds.begin() + 1, iKinds.end());
  if (Kinds.empty()) Kinds = {"item", "relation"};
  size_t iLines = 0;
  std::stringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line)) {
    // The first word of the line. Without a blank, find gives npos and substr returns the whole
    // line.
    const std::string Kind = Line.substr(0, Line.find(' '));
    // Problem lines are shown whatever kinds were asked for, but left out of the count: five
    // "attr" lines and one problem under "dump store attr" print six lines and report "5 lines".
    if (Kind == "problem" || std::find(Kinds.begin(), Kinds.end(), Kind) != Kinds.end()) {
      out << "  " << Line << "\n";
      if (Kind != "problem") iLines++;
    }
  }
  return DesignDone(std::to_string(iLines) + (iLines == 1 ? " line" : " lines") + " of the store, " +
                    (iExit == 0 ? "consistent" : "INCONSISTENT"));
}

// The runs of the PDM server in order, one line each ("run N ACTION#CALL
// exit E", the time left out), and for the runs of the action asked for
// their request and answer texts, indented.
KDNHostOutcome DesignDumpJournal(const std::vector<std::string>& iArguments, std::ostream& out) {
  std::string Output, Problem;
  int iExit = 0;
  if (!DesignAdmin("journal", &Output, &iExit, &Problem)) return DesignRefused(Problem);
  // An empty action means that none was asked for; the runs are then listed without their texts.
  const std::string Action = iArguments.size() > 1 ? iArguments[1] : "";
  size_t iRuns = 0;
  bool bShowTexts = false;
  std::string Section;
  std::stringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line)) {
    if (Line.rfind("== run ", 0) == 0) {
      // "== run N TIME PERSONALITY ACTION#CALL STATE [exit E]"
      std::stringstream Words(Line.substr(7));
      // Seven is the length of "== run ". From "== run 4 T P Get#2 done exit 0" the words are 4,
      // T, P and Get#2, and Rest becomes " done exit 0". The time is read just to get past it, and
      // the line printed is "run 4 P Get#2 done exit 0".
      std::string Number, Time, Personality, ActionCall, Rest, Word;
      Words >> Number >> Time >> Personality >> ActionCall;
      while (Words >> Word) Rest += " " + Word;
      // Counts each run, whether or not it has the action asked for: the action selects whose
      // texts are shown and does not shorten the list.
      iRuns++;
      out << "  run " << Number << " " << Personality << " " << ActionCall << Rest << "\n";
      // The action is the part before "#" and has to match in full: "Get#2" is shown for "Get" but
      // not for "Ge". The choice holds until the next run's heading.
      bShowTexts = !Action.empty() && ActionCall.substr(0, ActionCall.find('#')) == Action;
      // Without this, lines between the new heading and its first section would be printed as if
      // they belonged to the last section of the run before.
      Section.clear();
    } else if (Line.rfind("-- ", 0) == 0) {
      // Remembers each section's name, including those not shown, so that the lines of an unlisted
      // section are dropped and not added to the one before it.
      Section = Line.substr(3);
      if (bShowTexts && (Section == "request" || Section == "response" || Section == "note"))
        out << "    " << Section << ":\n";
    } else if (bShowTexts && (Section == "request" || Section == "response" || Section == "note")) {
      out << "      " << Line << "\n";
    }
  }
  return DesignDone(std::to_string(iRuns) + (iRuns == 1 ? " run" : " runs") + " of the PDM server");
}

}  // namespace

// Gives the products from the root down to the one at the path, both included. An empty result
// means failure, with the reason in *pProblem; the clearing is needed because DesignProductAt
// leaves the steps it had found when a later name is missing.
std::vector<CATIProduct_var> KDNHostDesign::ProductPath(const std::string& iDocument, const std::string& iPath,
                                                       CATDocument** ppDocument, std::string* pProblem) {
  std::vector<CATIProduct_var> Steps;
  if (!DesignProductAt(iDocument, iPath, ppDocument, pProblem, &Steps)) Steps.clear();
  return Steps;
}

// Decides by the leading words alone whether the line belongs here; a line with wrong arguments is
// still claimed, so that CheckLine can answer with its usage. The tests for emptiness come before
// each look at the first argument. A new command needs an entry here, in CheckLine and in Run.
bool KDNHostDesign::IsDesignLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  return (iVerb == "edit" && !iArguments.empty() &&
          (iArguments[0] == "product" || iArguments[0] == "insert" || iArguments[0] == "new" ||
           iArguments[0] == "remove" || iArguments[0] == "designtable" || iArguments[0] == "drawing" ||
           iArguments[0] == "flexible")) ||
         (iVerb == "expect" && !iArguments.empty() && iArguments[0] == "product") || iVerb == "move" ||
         iVerb == "dirty" ||
         (iVerb == "dump" && !iArguments.empty() &&
          (iArguments[0] == "vault" || iArguments[0] == "store" || iArguments[0] == "journal"));
}

// Returns the empty text for a good line and the usage otherwise, without looking at the session.
// It expects a line that IsDesignLine has accepted, as it reads the first argument without testing
// that there is one.
std::string KDNHostDesign::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb == "edit" && iArguments[0] == "insert")
    return iArguments.size() == 4 && !iArguments[1].empty() && !iArguments[2].empty() && !iArguments[3].empty()
               ? ""
               : "usage: edit insert DOC PATH SOURCE";
  if (iVerb == "edit" && iArguments[0] == "new")
    return iArguments.size() == 4 && !iArguments[1].empty() && !iArguments[2].empty() &&
                   (iArguments[3] == "Part" || iArguments[3] == "Product")
               ? ""
               : "usage: edit new DOC PATH Part|Product";
  if (iVerb == "edit" && iArguments[0] == "designtable")
    return iArguments.size() == 3 && !iArguments[1].empty() && !iArguments[2].empty()
               ? ""
               : "usage: edit designtable DOC SHEET";
  // The value may be empty, unlike the document and the parameter, so a script can set a parameter
  // to empty text.
  if (iVerb == "edit" && iArguments[0] == "drawing")
    return iArguments.size() == 4 && !iArguments[1].empty() && !iArguments[2].empty()
               ? ""
               : "usage: edit drawing DOC PARAMETER VALUE";
  if (iVerb == "edit" && iArguments[0] == "flexible")
    return iArguments.size() == 4 && !iArguments[1].empty() && !iArguments[2].empty() &&
                   (iArguments[3] == "on" || iArguments[3] == "off")
               ? ""
               : "usage: edit flexible DOC PATH on|off";
  if (iVerb == "edit" && iArguments[0] == "remove")
    return iArguments.size() == 3 && !iArguments[1].empty() && !iArguments[2].empty() ? ""
                                                                                    : "usage: edit remove DOC PATH";
  // The other "edit" commands have returned above, so "product" is what is left, and "edit" and
  // "expect" share one form. The value is again allowed to be empty.
  if (iVerb == "edit" || iVerb == "expect")
    return iArguments.size() == 5 && !iArguments[1].empty() && !iArguments[2].empty() && !iArguments[3].empty()
               ? ""
               : "usage: " + iVerb + " product DOC PATH PROPERTY VALUE";
  if (iVerb == "move") {
    double Value = 0;
    bool bNumbers = iArguments.size() == 5;
    // bNumbers starts as the count test and is checked before each access, so a line with too few
    // arguments is never indexed. The first text that is no number ends the loop.
    for (size_t i = 2; bNumbers && i < 5; i++) bNumbers = DesignIsNumber(iArguments[i], &Value);
    return bNumbers && !iArguments[0].empty() && !iArguments[1].empty() ? "" : "usage: move DOC PATH X Y Z";
  }
  if (iVerb == "dirty") return iArguments.size() == 1 && !iArguments[0].empty() ? "" : "usage: dirty DOC";
  // The other verbs are dealt with by now, so from here on the line is a "dump".
  if (iArguments[0] == "store") {
    for (size_t i = 1; i < iArguments.size(); i++)
      if (iArguments[i] != "item" && iArguments[i] != "attr" && iArguments[i] != "relation" &&
          iArguments[i] != "info" && iArguments[i] != "file")
        return "usage: dump store [item|attr|relation|info|file ...]";
    // A bare "dump store" is good too; DesignDumpStore then falls back on its default kinds.
    return "";
  }
  // The action's name is not checked against anything. One that matches no run still gives the
  // list of runs, just without texts.
  if (iArguments[0] == "journal") return iArguments.size() <= 2 ? "" : "usage: dump journal [ACTION]";
  return iArguments.size() == 1 ? "" : "usage: dump vault";
}

KDNHostOutcome KDNHostDesign::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  // Starts each command without an error left by earlier work, which could otherwise be taken for
  // this command's own.
  CATError::CATCleanLastError();
  if (iLine.verb == "edit" && iLine.arguments[0] == "insert") return DesignInsert(iLine.arguments);
  if (iLine.verb == "edit" && iLine.arguments[0] == "new") return DesignInsertNew(iLine.arguments);
  if (iLine.verb == "edit" && iLine.arguments[0] == "remove") return DesignRemove(iLine.arguments);
  if (iLine.verb == "edit" && iLine.arguments[0] == "flexible") return DesignFlexible(iLine.arguments);
  if (iLine.verb == "edit" && iLine.arguments[0] == "designtable")
    return DesignAddDesignTable(iLine.arguments[1], iLine.arguments[2]);
  if (iLine.verb == "edit" && iLine.arguments[0] == "drawing")
    return DesignEditDrawing(iLine.arguments[1], iLine.arguments[2], iLine.arguments[3]);
  // Takes the "edit" lines not matched above, so it has to stay behind them. Placed earlier, it
  // would send "edit insert" with its four arguments to DesignEditProduct, which reads a fifth.
  if (iLine.verb == "edit") return DesignEditProduct(iLine.arguments);
  if (iLine.verb == "expect") return DesignExpectProduct(iLine.arguments);
  if (iLine.verb == "move") return DesignMove(iLine.arguments);
  if (iLine.verb == "dirty") return DesignDirty(iLine.arguments[0]);
  // What remains is a "dump". These commands write their lines to out, while the ones above answer
  // through the outcome alone.
  if (iLine.arguments[0] == "store") return DesignDumpStore(iLine.arguments, out);
  if (iLine.arguments[0] == "journal") return DesignDumpJournal(iLine.arguments, out);
  return DesignDumpVault(out);
}
