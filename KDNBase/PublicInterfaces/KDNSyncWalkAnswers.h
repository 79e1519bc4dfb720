#ifndef KDNSyncWalkAnswers_H
#define KDNSyncWalkAnswers_H
// The product link's answers kept while the grouping walk builds the
// synchronise-part states: one walk asks the same product the same question
// from several places (its own state as main node, its father's state as a
// child, the walk's own checks). An answer is kept only while a walk is open
// inside a run of kept look-ups (KDNLoadManager::LookUpRun), and it is given
// again only while KDNLoadManager::LookUpStateCount, the look-ups that
// found a link without its node (KDNLoadManager::LinksWithoutNodeCount) and
// the session's BOM switch are what they were when it was worked out, so a
// change of the registry, the PDM graph, a node, a document or the exchange
// folder drops it. The close of the outermost walk drops everything, so
// nothing (no node handle either) outlives the walk.

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNSyncWalkAnswers {
 public:
  // Open while a walk builds its states (walks may nest).
  class Walk {
   public:
    Walk();
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
  };
  // The questions kept, each with its own answer per product object.
  enum Question {
    kProdStrucNode = 0,        // KDNILinkToKdn::ProdStrucPdmNodeExists
    kCatiaFileNode = 1,        // KDNILinkToKdn::CatiaFilePdmNodeExists
    kCatiaFileNodeFather2D = 2,  // the same, asked for a child of a 2D CATProduct
    kFileStrucNode = 3,        // KDNILinkToKdn::FileStrucPdmNodeExists
    kPdmNodeType = 4,          // KDNIPsnNode::GetPdmNodeType, marking auxiliary files, default context
    kQuestions = 5
  };
  struct Answer {
    CATBoolean bExists = FALSE;
    // A second flag of the answer (the name or version that differs).
    CATBoolean bSecond = FALSE;
    CATBaseUnknown_var spFirst;
    CATBaseUnknown_var spSecond;
    // A text of the answer (the node type).
    CATUnicodeString usText;
  };
  // A stamp read before an answer is worked out; an answer is kept only when
  // the stamp is still the same afterwards.
  struct Stamp {
    unsigned long ulWalk = 0;  // 0: nothing is kept now
    unsigned long ulStateCount = 0;
    unsigned long ulLinksWithoutNode = 0;
    unsigned char bBom = 0;
  };
  static Stamp Now();
  // The answer kept for the product (the object itself) under the stamp of
  // now; 0 when there is none.
  static unsigned char Kept(const CATBaseUnknown* pProduct, Question eQuestion, Answer* pAnswer);
  static void Keep(const CATBaseUnknown* pProduct, Question eQuestion, const Stamp& Before, const Answer& Given);
  // A switch of the session (or of the schema) read once per walk (a walk
  // logs in nowhere): pfnAsk's answer, asked again outside a walk. iSwitch:
  // 0 to kSwitches-1, one per question asked.
  enum {
    kFlexibleItemInfoSwitch = 0,
    kUse2DCatProductSwitch = 1,
    kAllowBomInNonBomSwitch = 2,
    kUseNonBom3DCadDocsSwitch = 3,
    kChildDocGenInfoSwitch = 4,
    kUpdateLinkedFilesSetting = 5,
    kLegacyAuxCreateOrderSetting = 6,
    kDisableNonBomCATPartFixSetting = 7,
    kIndependentNativeFileNameSwitch = 8,
    kSwitches = 9
  };
  static unsigned char SessionSwitch(int iSwitch, unsigned char (*pfnAsk)());
  // A text of the session read once per walk in the same way: pfnAsk's
  // text; a failure is returned as it is and not kept. iText: 0 to kTexts-1.
  enum { kDefaultFileToFileRelClassText = 0, kNonBomCATPartClassText = 1, kTexts = 2 };
  static HRESULT SessionText(int iText, HRESULT (*pfnAsk)(CATUnicodeString*), CATUnicodeString* pusText);
  // A list of the session read once per walk in the same way. iList: 0 to
  // kLists-1.
  enum { kFileToFileRelClassesList = 0, kLists = 1 };
  static HRESULT SessionList(int iList, HRESULT (*pfnAsk)(CATListValCATUnicodeString*),
                             CATListValCATUnicodeString* pList);
  // Drops every answer kept (a product's link changed in place: the answers
  // of the products that read it go too).
  static void ForgetAll();
};

#endif
