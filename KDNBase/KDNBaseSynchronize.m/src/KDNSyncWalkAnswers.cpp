// The product link's answers kept for the walk that builds the
// synchronise-part states.

#include "KDNSyncWalkAnswers.h"

#include <unordered_map>

#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"

namespace {

struct KDNSwaEntry {
  // Held, so that no other object takes the product's address while its
  // answers are kept.
  CATBaseUnknown_var spProduct;
  unsigned char bKnown[KDNSyncWalkAnswers::kQuestions] = {};
  KDNSyncWalkAnswers::Stamp Stamps[KDNSyncWalkAnswers::kQuestions];
  KDNSyncWalkAnswers::Answer Answers[KDNSyncWalkAnswers::kQuestions];
};

int g_iOpenWalks = 0;
// Numbers the outermost walks; an answer of another walk is never given.
unsigned long g_ulWalk = 0;
std::unordered_map<const CATBaseUnknown*, KDNSwaEntry>* g_pEntries = nullptr;
// The session switches read in the walk g_ulSwitchesWalk (0: none yet).
unsigned long g_ulSwitchesWalk = 0;
unsigned char g_bSwitchKnown[KDNSyncWalkAnswers::kSwitches] = {};
unsigned char g_bSwitches[KDNSyncWalkAnswers::kSwitches] = {};
// The session texts read in the walk g_ulTextsWalk (0: none yet).
unsigned long g_ulTextsWalk = 0;
unsigned char g_bTextKnown[KDNSyncWalkAnswers::kTexts] = {};
CATUnicodeString g_usTexts[KDNSyncWalkAnswers::kTexts];
// The session lists read in the walk g_ulListsWalk (0: none yet).
unsigned long g_ulListsWalk = 0;
unsigned char g_bListKnown[KDNSyncWalkAnswers::kLists] = {};
CATListValCATUnicodeString g_Lists[KDNSyncWalkAnswers::kLists];

bool KDNSwaSame(const KDNSyncWalkAnswers::Stamp& a, const KDNSyncWalkAnswers::Stamp& b) {
  return a.ulWalk == b.ulWalk && a.ulStateCount == b.ulStateCount && a.ulLinksWithoutNode == b.ulLinksWithoutNode &&
         a.bBom == b.bBom;
}

}  // namespace

KDNSyncWalkAnswers::Walk::Walk() {
  if (g_iOpenWalks++ == 0) g_ulWalk++;
}

KDNSyncWalkAnswers::Walk::~Walk() {
  if (--g_iOpenWalks > 0) return;
  g_iOpenWalks = 0;
  ForgetAll();
}

KDNSyncWalkAnswers::Stamp KDNSyncWalkAnswers::Now() {
  Stamp Result;
  if (g_iOpenWalks <= 0 || !g_KDNLoadManager.KeepsLookUps()) return Result;
  Result.ulWalk = g_ulWalk;
  Result.ulStateCount = KDNLoadManager::LookUpStateCount();
  Result.ulLinksWithoutNode = KDNLoadManager::LinksWithoutNodeCount();
  Result.bBom = KDNPdmSessionUtil::UseBomPartStructure() ? 1 : 0;
  return Result;
}

unsigned char KDNSyncWalkAnswers::Kept(const CATBaseUnknown* pProduct, Question eQuestion, Answer* pAnswer) {
  if (!pProduct || !pAnswer || !g_pEntries || eQuestion < 0 || eQuestion >= kQuestions) return 0;
  auto it = g_pEntries->find(pProduct);
  if (it == g_pEntries->end() || !it->second.bKnown[eQuestion]) return 0;
  const Stamp Current = Now();
  if (!Current.ulWalk || !KDNSwaSame(Current, it->second.Stamps[eQuestion])) {
    it->second.bKnown[eQuestion] = 0;
    it->second.Answers[eQuestion] = Answer();
    return 0;
  }
  *pAnswer = it->second.Answers[eQuestion];
  return 1;
}

void KDNSyncWalkAnswers::Keep(const CATBaseUnknown* pProduct, Question eQuestion, const Stamp& Before,
                              const Answer& Given) {
  if (!pProduct || !Before.ulWalk || eQuestion < 0 || eQuestion >= kQuestions) return;
  if (!KDNSwaSame(Before, Now())) return;
  if (!g_pEntries) g_pEntries = new std::unordered_map<const CATBaseUnknown*, KDNSwaEntry>;
  KDNSwaEntry& Entry = (*g_pEntries)[pProduct];
  if (!Entry.spProduct) Entry.spProduct = CATBaseUnknown_var(const_cast<CATBaseUnknown*>(pProduct));
  Entry.bKnown[eQuestion] = 1;
  Entry.Stamps[eQuestion] = Before;
  Entry.Answers[eQuestion] = Given;
}

unsigned char KDNSyncWalkAnswers::SessionSwitch(int iSwitch, unsigned char (*pfnAsk)()) {
  if (!pfnAsk) return 0;
  if (g_iOpenWalks <= 0 || iSwitch < 0 || iSwitch >= kSwitches) return pfnAsk();
  if (g_ulSwitchesWalk != g_ulWalk) {
    for (unsigned char& bKnown : g_bSwitchKnown) bKnown = 0;
    g_ulSwitchesWalk = g_ulWalk;
  }
  if (!g_bSwitchKnown[iSwitch]) {
    g_bSwitches[iSwitch] = pfnAsk();
    g_bSwitchKnown[iSwitch] = 1;
  }
  return g_bSwitches[iSwitch];
}

HRESULT KDNSyncWalkAnswers::SessionText(int iText, HRESULT (*pfnAsk)(CATUnicodeString*), CATUnicodeString* pusText) {
  if (!pfnAsk || !pusText) return E_POINTER;
  if (g_iOpenWalks <= 0 || iText < 0 || iText >= kTexts) return pfnAsk(pusText);
  if (g_ulTextsWalk != g_ulWalk) {
    for (unsigned char& bKnown : g_bTextKnown) bKnown = 0;
    g_ulTextsWalk = g_ulWalk;
  }
  if (!g_bTextKnown[iText]) {
    CATUnicodeString usText;
    const HRESULT hr = pfnAsk(&usText);
    if (FAILED(hr)) return hr;
    g_usTexts[iText] = usText;
    g_bTextKnown[iText] = 1;
  }
  *pusText = g_usTexts[iText];
  return S_OK;
}

HRESULT KDNSyncWalkAnswers::SessionList(int iList, HRESULT (*pfnAsk)(CATListValCATUnicodeString*),
                                        CATListValCATUnicodeString* pList) {
  if (!pfnAsk || !pList) return E_POINTER;
  if (g_iOpenWalks <= 0 || iList < 0 || iList >= kLists) return pfnAsk(pList);
  if (g_ulListsWalk != g_ulWalk) {
    for (unsigned char& bKnown : g_bListKnown) bKnown = 0;
    g_ulListsWalk = g_ulWalk;
  }
  if (!g_bListKnown[iList]) {
    CATListValCATUnicodeString List;
    const HRESULT hr = pfnAsk(&List);
    if (FAILED(hr)) return hr;
    g_Lists[iList] = List;
    g_bListKnown[iList] = 1;
  }
  *pList = g_Lists[iList];
  return S_OK;
}

void KDNSyncWalkAnswers::ForgetAll() {
  g_ulSwitchesWalk = 0;
  g_ulTextsWalk = 0;
  g_ulListsWalk = 0;
  // Released outside the table: a product's release may reach it again.
  std::unordered_map<const CATBaseUnknown*, KDNSwaEntry>* pEntries = g_pEntries;
  g_pEntries = nullptr;
  delete pEntries;
}
