// Component objects, reference counting, interface queries and handles.

#include "CATBaseUnknown.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CATComponentRegistry.h"
#include "CATLiveComponents.h"
#include "CATMetaClass.h"

// IID_IUnknown has the well-known value; IID_CATBaseUnknown is our own.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_CATBaseUnknown = {0x5e4f5c9e, 0x1d3a, 0x4c2b, {0x9f, 0x10, 0x4b, 0x2a, 0x7e, 0x11, 0x00, 0x01}};

const CATBaseUnknown_var NULL_var;

namespace {
// The two identifiers above as the words an interface query compares.
constexpr unsigned long long kIUnknownWords[2] = {0x0000000000000000ULL, 0x46000000000000C0ULL};
constexpr unsigned long long kCATBaseUnknownWords[2] = {0x4c2b1d3a5e4f5c9eULL, 0x0100117e2a4b109fULL};
}  // namespace

void GUIDToString(const GUID& id, char out[39]) {
  std::snprintf(out, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                id.Data4[6], id.Data4[7]);
}

struct CATComponentExtensions {
  // The interfaces the component was asked for and its answers (null: none),
  // while the registry stays as it was then (answersGeneration); a component
  // is asked for the same few interfaces again and again. The first few are
  // kept in place, the next ones in moreAnswers.
  struct Answer {
    unsigned long long iid[2];
    void* itf;
  };
  static constexpr int kAnswersInPlace = 6;
  unsigned long answersGeneration = 0;
  int answersInPlace = 0;
  Answer answers[kAnswersInPlace];
  std::vector<Answer> moreAnswers;

  static void Words(const IID& iid, unsigned long long oWords[2]) {
    static_assert(sizeof(IID) == 2 * sizeof(unsigned long long), "an IID is 16 bytes");
    std::memcpy(oWords, &iid, sizeof(IID));
  }
  void** Answered(const unsigned long long iWords[2]) {
    for (int i = 0; i < answersInPlace; ++i)
      if (answers[i].iid[0] == iWords[0] && answers[i].iid[1] == iWords[1]) return &answers[i].itf;
    for (Answer& answer : moreAnswers)
      if (answer.iid[0] == iWords[0] && answer.iid[1] == iWords[1]) return &answer.itf;
    return nullptr;
  }
  // Stands for a miss the dictionary cannot mend (never handed out).
  static void* SettledMiss() noexcept {
    static char marker;
    return &marker;
  }
  void Remember(const unsigned long long iWords[2], void* iItf, unsigned long iGeneration) {
    if (answersGeneration != iGeneration) ForgetAnswers(iGeneration);
    const Answer answer{{iWords[0], iWords[1]}, iItf};
    if (answersInPlace < kAnswersInPlace)
      answers[answersInPlace++] = answer;
    else
      moreAnswers.push_back(answer);
  }
  void ForgetAnswers(unsigned long iGeneration) {
    answersInPlace = 0;
    moreAnswers.clear();
    answersGeneration = iGeneration;
  }

  // The extensions made, in creation order: the first few in place (a node of
  // the model has some five, and thousands of nodes are made and ended
  // together), the next ones in more.
  class Items {
   public:
    using Item = std::pair<CATClassRecord*, CATBaseUnknown*>;
    bool empty() const { return inPlace == 0; }
    size_t size() const { return inPlace + more.size(); }
    Item& operator[](size_t i) { return i < kInPlace ? place[i] : more[i - kInPlace]; }
    Item& back() { return (*this)[size() - 1]; }
    void pop_back() {
      if (!more.empty())
        more.pop_back();
      else
        --inPlace;
    }
    // more holds items only while every place is taken.
    void emplace_back(CATClassRecord* iRec, CATBaseUnknown* iExt) {
      if (inPlace < kInPlace)
        place[inPlace++] = Item(iRec, iExt);
      else
        more.emplace_back(iRec, iExt);
    }

   private:
    static constexpr size_t kInPlace = 8;
    Item place[kInPlace];
    size_t inPlace = 0;
    std::vector<Item> more;
  };
  Items items;
  int* liveCounter = nullptr;  // the late type's count, for a component made by name
};

// A component made by name leaves the live counts.
static void CATComponentLeaveLiveCounts(CATComponentExtensions* exts) {
  if (!exts || !exts->liveCounter) return;
  --*exts->liveCounter;
  --CATComponentRegistry::Get().LiveTotal();
  exts->liveCounter = nullptr;
}

struct __attribute__((visibility("hidden"))) CATComponentAccess {
  static CATBaseUnknown* Principal(const CATBaseUnknown* p) {
    return p->_principal ? p->_principal : const_cast<CATBaseUnknown*>(p);
  }

  static void Destroy(CATBaseUnknown* principal) {
    principal->_dying = true;
    if (CATComponentExtensions* exts = principal->_extensions) {
      CATComponentLeaveLiveCounts(exts);
      // Extensions go first, newest first; they may still query the component.
      while (!exts->items.empty()) {
        CATBaseUnknown* ext = exts->items.back().second;
        exts->items.pop_back();
        ext->_principal = nullptr;
        ext->_dying = true;
        delete ext;
      }
      principal->_extensions = nullptr;
      delete exts;
    }
    delete principal;
  }

  static void CountAsLive(CATBaseUnknown* principal, const char* lateType) {
    if (!principal->_extensions) principal->_extensions = new CATComponentExtensions;
    if (principal->_extensions->liveCounter) return;
    CATComponentRegistry& reg = CATComponentRegistry::Get();
    principal->_extensions->liveCounter = reg.LiveCounter(lateType);
    ++*principal->_extensions->liveCounter;
    ++reg.LiveTotal();
  }

  struct Making {
    CATBaseUnknown* principal;
    CATClassRecord* rec;
  };
  static std::vector<Making>& MakingNow() {
    static thread_local std::vector<Making> s_Making;
    return s_Making;
  }
  // The component the next object constructed extends (taken by its first
  // base constructor, so objects its constructor makes are not bound).
  static CATBaseUnknown*& PrincipalForNextObject() {
    static thread_local CATBaseUnknown* s_pPrincipal = nullptr;
    return s_pPrincipal;
  }
  // Whether an extension of the component is being made: a miss then may
  // only be the extension not made yet, and is not kept.
  static bool IsMaking(const CATBaseUnknown* principal) {
    for (const Making& m : MakingNow())
      if (m.principal == principal) return true;
    return false;
  }
  static CATBaseUnknown* TakePrincipalForNextObject() {
    CATBaseUnknown* p = PrincipalForNextObject();
    PrincipalForNextObject() = nullptr;
    return p;
  }

  static CATBaseUnknown* Extension(CATBaseUnknown* principal, CATClassRecord* rec) {
    if (!principal->_extensions) principal->_extensions = new CATComponentExtensions;
    CATComponentExtensions::Items& items = principal->_extensions->items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].first == rec) return items[i].second;
    if (!rec->create || principal->_dying) return nullptr;
    // An extension is bound to its component while it is constructed, as the
    // object modeler binds it: its constructor may already ask the component
    // for its other interfaces. One being made is not made again meanwhile.
    for (const Making& m : MakingNow())
      if (m.principal == principal && m.rec == rec) return nullptr;
    MakingNow().push_back({principal, rec});
    PrincipalForNextObject() = principal;
    CATBaseUnknown* ext = rec->create();
    PrincipalForNextObject() = nullptr;
    MakingNow().pop_back();
    if (!ext) return nullptr;
    ext->_principal = principal;
    principal->_extensions->items.emplace_back(rec, ext);
    return ext;
  }

  // One step of an interface query: a class of the component to ask (its
  // implementation, or an extension made on first use) and its caster.
  struct QueryStep {
    CATClassRecord* rec;
    const CATInterfaceCaster* cast;
    bool implementation;
  };

  // The classes that can answer an interface for a late type, in the order of
  // the search: the late type's implementation, then its extensions in
  // registration order, then the same for its base late type and so on up
  // the chain, then the extensions registered for "CATBaseUnknown", which
  // serve every component whose own late types do not answer.
  static std::vector<QueryStep> Plan(const char* start, const IID& iid) {
    std::vector<QueryStep> steps;
    CATComponentRegistry& reg = CATComponentRegistry::Get();
    const std::string first(start);
    const std::string* lateType = &first;
    int guard = 0;
    while (!lateType->empty() && guard++ < 64) {
      CATLateTypeRecord* lt = reg.FindLateType(*lateType);
      if (!lt) break;
      if (lt->implementation)
        if (const CATInterfaceCaster* cast = lt->implementation->FindInterface(iid))
          steps.push_back({lt->implementation, cast, true});
      for (CATClassRecord* rec : lt->extensions)
        if (const CATInterfaceCaster* cast = rec->FindInterface(iid)) steps.push_back({rec, cast, false});
      lateType = &lt->base;  // records stay where they are while the registry grows
    }
    if (first != "CATBaseUnknown")
      if (CATLateTypeRecord* all = reg.FindLateType("CATBaseUnknown"))
        for (CATClassRecord* rec : all->extensions)
          if (const CATInterfaceCaster* cast = rec->FindInterface(iid)) steps.push_back({rec, cast, false});
    return steps;
  }

  // Plans are kept per late type and interface until the registry changes
  // (a registration or a dictionary read again bumps its generation: a
  // library loaded later may add extensions). The late type is keyed by the
  // text GetLateType gives: the metaclass that holds it lives as long as the
  // program (libraries are never unloaded). With the plan goes whether the
  // dictionary was asked in vain already: asking whether a node is of one
  // kind or another is a miss on every other node, and the dictionary need
  // not be searched each time.
  struct PlanKey {
    const char* lateType;
    IID iid;
    bool operator==(const PlanKey& o) const {
      return lateType == o.lateType && std::memcmp(&iid, &o.iid, sizeof(IID)) == 0;
    }
  };
  struct PlanKeyHash {
    size_t operator()(const PlanKey& k) const {
      unsigned long long words[2];
      CATComponentExtensions::Words(k.iid, words);
      unsigned long long h = reinterpret_cast<unsigned long long>(k.lateType) * 0x9E3779B97F4A7C15ULL;
      h ^= words[0] + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
      h ^= words[1] + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
      return static_cast<size_t>(h);
    }
  };
  struct PlanEntry {
    std::vector<QueryStep> steps;
    bool dictionaryAskedInVain = false;
  };
  static PlanEntry& CachedPlan(const char* start, const IID& iid) {
    static std::unordered_map<PlanKey, PlanEntry, PlanKeyHash> plans;
    static unsigned long generation = 0;
    CATComponentRegistry& reg = CATComponentRegistry::Get();
    if (generation != reg.Generation()) {
      plans.clear();
      generation = reg.Generation();
    }
    const PlanKey key{start, iid};
    auto it = plans.find(key);
    if (it == plans.end()) it = plans.emplace(key, PlanEntry{Plan(start, iid), false}).first;
    return it->second;
  }

  // The interface of the component, or null when nothing answers. The
  // answer, found or not, is kept with the component (not while it ends).
  // oSettled tells a kept miss for which the dictionary has nothing more to
  // load (SettleMiss): the query need not ask it again.
  static inline void* Find(CATBaseUnknown* principal, const IID& iid, bool* oSettled = nullptr) {
    CATComponentExtensions* exts = principal->_extensions;
    if (exts && exts->answersGeneration == CATComponentRegistry::Generation() && !principal->_dying) {
      unsigned long long words[2];
      CATComponentExtensions::Words(iid, words);
      if (void* const* answered = exts->Answered(words)) {
        if (*answered != CATComponentExtensions::SettledMiss()) return *answered;
        if (oSettled) *oSettled = true;
        return nullptr;
      }
    }
    return SearchAndRemember(principal, iid);
  }

  // Find when the component has no answer kept for iid.
  __attribute__((noinline)) static void* SearchAndRemember(CATBaseUnknown* principal, const IID& iid) {
    unsigned long long words[2];
    CATComponentExtensions::Words(iid, words);
    void* found = Search(principal, iid);
    if (!principal->_dying && (found || !IsMaking(principal))) {
      if (!principal->_extensions) principal->_extensions = new CATComponentExtensions;
      principal->_extensions->Remember(words, found, CATComponentRegistry::Generation());
    }
    return found;
  }

  // The miss kept for iid is final until the registry changes.
  static void SettleMiss(CATBaseUnknown* principal, const IID& iid) {
    CATComponentExtensions* exts = principal->_extensions;
    if (!exts || principal->_dying || exts->answersGeneration != CATComponentRegistry::Generation()) return;
    unsigned long long words[2];
    CATComponentExtensions::Words(iid, words);
    if (void** answered = exts->Answered(words))
      if (!*answered) *answered = CATComponentExtensions::SettledMiss();
  }

  static void* Search(CATBaseUnknown* principal, const IID& iid) {
    const char* start = principal->GetLateType();
    if (!start || !*start) return nullptr;
    // The plan stays in place until the next look-up after a registration;
    // the loop re-checks the generation after every extension it makes.
    const std::vector<QueryStep>& plan = CachedPlan(start, iid).steps;
    const unsigned long generation = CATComponentRegistry::Generation();
    for (size_t i = 0; i < plan.size(); ++i) {
      const QueryStep step = plan[i];
      if (step.implementation) {
        if (void* p = (*step.cast)(principal)) return p;
      } else if (CATBaseUnknown* ext = Extension(principal, step.rec)) {
        if (void* p = (*step.cast)(ext)) return p;
      }
      // Making an extension ran code that registered classes: start over
      // with a fresh plan.
      if (generation != CATComponentRegistry::Generation()) return Search(principal, iid);
    }
    return nullptr;
  }

  // Whether the dictionary had no library left to load for the interface of
  // the late type when it was last asked (until the registry changes).
  static bool KnownMiss(const char* lateType, const IID& iid) {
    return lateType && *lateType && CachedPlan(lateType, iid).dictionaryAskedInVain;
  }
  static void RememberMiss(const char* lateType, const IID& iid) {
    if (lateType && *lateType) CachedPlan(lateType, iid).dictionaryAskedInVain = true;
  }

  // The late types Find walks through, in order (the first one that has no
  // record included), for the dictionary look-up after a miss.
  static std::vector<std::string> Chain(CATBaseUnknown* principal) {
    std::vector<std::string> chain;
    CATComponentRegistry& reg = CATComponentRegistry::Get();
    const char* start = principal->GetLateType();
    std::string lateType = start ? start : "";
    int guard = 0;
    while (!lateType.empty() && guard++ < 64) {
      chain.push_back(lateType);
      CATLateTypeRecord* lt = reg.FindLateType(lateType);
      if (!lt) break;
      lateType = lt->base;
    }
    return chain;
  }

  // After a miss: asks the dictionary for libraries that extend the late type
  // (or a base), loads them and searches again; the miss is kept as settled
  // when nothing answers.
  __attribute__((noinline)) static void* FindThroughDictionary(CATBaseUnknown* principal, const IID& iid) {
    void* found = nullptr;
    if (!KnownMiss(principal->GetLateType(), iid)) {
      const std::vector<std::string> chain = Chain(principal);
      CATComponentRegistry& reg = CATComponentRegistry::Get();
      CATMetaClass* itf = reg.FindInterface(iid);
      std::string itfName = itf ? itf->GetClassName() : "";
      bool loaded = false;
      for (const std::string& lt : chain)
        for (const std::string& lib : reg.DictionaryLibraries(lt, itfName)) loaded = reg.LoadLibrary(lib) || loaded;
      if (loaded) found = Find(principal, iid);
      if (!found) RememberMiss(principal->GetLateType(), iid);
    }
    if (!found) SettleMiss(principal, iid);
    return found;
  }
};

void CATComponentCountAsLive(CATBaseUnknown* iComponent, const char* iLateType) {
  if (iComponent && iLateType) CATComponentAccess::CountAsLive(iComponent->GetImpl(), iLateType);
}

int CATGetLiveComponents(const char* iLateType) {
  return iLateType ? CATComponentRegistry::Get().LiveCount(iLateType) : 0;
}

int CATGetLiveComponents() { return CATComponentRegistry::Get().LiveTotal(); }

CATBaseUnknown::CATBaseUnknown()
    : _principal(CATComponentAccess::TakePrincipalForNextObject()), _extensions(nullptr), _refCount(1), _dying(false) {}

CATBaseUnknown::CATBaseUnknown(const CATBaseUnknown&) : CATBaseUnknown() {}

CATBaseUnknown& CATBaseUnknown::operator=(const CATBaseUnknown&) { return *this; }

CATBaseUnknown::~CATBaseUnknown() {
  // A principal deleted directly (not through Release) still frees its extensions.
  if (_extensions) {
    CATComponentExtensions* exts = _extensions;
    _extensions = nullptr;
    CATComponentLeaveLiveCounts(exts);
    for (size_t i = exts->items.size(); i-- > 0;) {
      CATBaseUnknown* ext = exts->items[i].second;
      ext->_principal = nullptr;
      ext->_dying = true;
      delete ext;
    }
    delete exts;
  }
}

// No component class counts its references its own way: the queries and the
// handles below add theirs by calling this one directly.
ULONG CATBaseUnknown::AddRef() {
  CATBaseUnknown* p = CATComponentAccess::Principal(this);
  return ++p->_refCount;
}

ULONG CATBaseUnknown::Release() {
  CATBaseUnknown* p = CATComponentAccess::Principal(this);
  if (p->_refCount == 0) return 0;  // already being destroyed
  ULONG n = --p->_refCount;
  if (n == 0 && !p->_dying) CATComponentAccess::Destroy(p);
  return n;
}

HRESULT CATBaseUnknown::QueryInterface(const IID& iid, void** oppv) {
  if (!oppv) return E_POINTER;
  *oppv = nullptr;
  CATBaseUnknown* principal = CATComponentAccess::Principal(this);
  // The identifier is read once, as two words, for the answers the component
  // keeps and the two identifiers every component answers.
  unsigned long long words[2];
  CATComponentExtensions::Words(iid, words);
  // A kept answer (the common case): the interface found before. The two
  // identifiers below are never kept, so they are looked at afterwards.
  CATComponentExtensions* exts = principal->_extensions;
  if (exts && exts->answersGeneration == CATComponentRegistry::Generation() && !principal->_dying) {
    if (void* const* answered = exts->Answered(words)) {
      void* kept = *answered;
      if (kept == CATComponentExtensions::SettledMiss()) return E_NOINTERFACE;
      if (kept) {
        principal->CATBaseUnknown::AddRef();
        *oppv = kept;
        return S_OK;
      }
    }
  }
  if (words[0] == kIUnknownWords[0] && words[1] == kIUnknownWords[1]) {
    principal->CATBaseUnknown::AddRef();
    *oppv = static_cast<void*>(static_cast<IUnknown*>(principal));
    return S_OK;
  }
  if (words[0] == kCATBaseUnknownWords[0] && words[1] == kCATBaseUnknownWords[1]) {
    principal->CATBaseUnknown::AddRef();
    *oppv = static_cast<void*>(principal);
    return S_OK;
  }
  bool settled = false;
  void* found = CATComponentAccess::Find(principal, iid, &settled);
  if (!found) {
    if (settled || CATComponentAccess::IsMaking(principal)) return E_NOINTERFACE;
    found = CATComponentAccess::FindThroughDictionary(principal, iid);
    if (!found) return E_NOINTERFACE;
  }
  principal->CATBaseUnknown::AddRef();
  *oppv = found;
  return S_OK;
}

CATMetaClass* CATBaseUnknown::MetaObject() {
  static CATMetaClass* meta = [] {
    CATMetaClass* m = new CATMetaClass(&IID_CATBaseUnknown, "CATBaseUnknown", nullptr, nullptr,
                                       CATClassKind_Implementation);
    CATRegisterClass(m, nullptr);
    return m;
  }();
  return meta;
}

const char* CATBaseUnknown::ClassName() { return "CATBaseUnknown"; }
const IID& CATBaseUnknown::ClassId() { return IID_CATBaseUnknown; }
CATMetaClass* CATBaseUnknown::GetMetaObject() const { return CATBaseUnknown::MetaObject(); }
const char* CATBaseUnknown::IsA() const { return "CATBaseUnknown"; }
int CATBaseUnknown::IsAKindOf(const char* iName) const { return GetMetaObject()->IsAKindOf(iName); }

CATBaseUnknown* CATBaseUnknown::GetImpl(int) const { return CATComponentAccess::Principal(this); }

int CATBaseUnknown::IsEqual(CATBaseUnknown* iObject) const {
  return iObject && iObject->GetImpl() == GetImpl() ? 1 : 0;
}

const char* CATBaseUnknown::GetLateType() const {
  const CATBaseUnknown* p = CATComponentAccess::Principal(this);
  for (CATMetaClass* m = p->GetMetaObject(); m; m = m->GetMetaObjectOfBaseClass())
    if (m->GetTypeOfClass() == CATClassKind_Implementation && m->GetLateType()) return m->GetLateType();
  return "CATBaseUnknown";
}

// ---- handles ----

void CATBaseUnknown_var::Assign(CATBaseUnknown* iP) {
  if (_IID) {
    CastTo(iP, *_IID);
    return;
  }
  if (iP == _Pointer) return;  // already held: the count stays as it is
  if (iP) iP->CATBaseUnknown::AddRef();
  CATBaseUnknown* old = _Pointer;
  _Pointer = iP;
  _Typed = iP;
  if (old) old->Release();
}

void CATBaseUnknown_var::Steal(CATBaseUnknown_var& ioV) noexcept {
  CATBaseUnknown* old = _Pointer;
  _Pointer = ioV._Pointer;
  _Typed = ioV._Typed;
  ioV._Pointer = nullptr;
  ioV._Typed = nullptr;
  if (old) old->Release();
}

void CATBaseUnknown_var::MoveOrCopyUntyped(CATBaseUnknown_var& ioV) noexcept {
  if (SameInterface(ioV)) {
    Steal(ioV);
    return;
  }
  // This handle is untyped: no query, only a reference.
  CATBaseUnknown* p = ioV._Pointer;
  if (p) p->CATBaseUnknown::AddRef();
  CATBaseUnknown* old = _Pointer;
  _Pointer = p;
  _Typed = p;
  if (old) old->Release();
}

void CATBaseUnknown_var::MoveOrCast(CATBaseUnknown_var& ioV) {
  if (SameInterface(ioV))
    Steal(ioV);
  else if (_IID)
    CastTo(ioV._Pointer, *_IID);
  else
    MoveOrCopyUntyped(ioV);
}

CATBaseUnknown_var& CATBaseUnknown_var::operator=(CATBaseUnknown* iP) {
  Assign(iP);
  return *this;
}

CATBaseUnknown_var& CATBaseUnknown_var::operator=(const CATBaseUnknown_var& iV) {
  if (this != &iV) CastFrom(iV);
  return *this;
}

CATBaseUnknown_var& CATBaseUnknown_var::operator=(CATBaseUnknown_var&& iV) {
  if (this != &iV) MoveOrCast(iV);
  return *this;
}

void CATBaseUnknown_var::CastFrom(const CATBaseUnknown_var& iV) {
  if (&iV == this) return;
  bool sameType = (_IID == iV._IID) || (_IID && iV._IID && *_IID == *iV._IID);
  if (!sameType) {
    // A typed handle from a handle of another interface (the common case:
    // an element of a list of generic handles) queries at once.
    if (_IID)
      CastTo(iV._Pointer, *_IID);
    else
      Assign(iV._Pointer);
    return;
  }
  if (iV._Pointer == _Pointer && iV._Typed == _Typed) return;  // already held: the count stays as it is
  if (iV._Pointer) iV._Pointer->CATBaseUnknown::AddRef();
  CATBaseUnknown* old = _Pointer;
  _Pointer = iV._Pointer;
  _Typed = iV._Typed;
  if (old) old->Release();
}

void CATBaseUnknown_var::CastTo(IUnknown* iSource, const IID& iid) {
  void* typed = nullptr;
  if (iSource && FAILED(iSource->QueryInterface(iid, &typed))) typed = nullptr;
  CATBaseUnknown* old = _Pointer;
  _Typed = typed;
  _Pointer = typed ? (_Upcast ? _Upcast(typed) : static_cast<CATBaseUnknown*>(typed)) : nullptr;
  if (old) old->Release();
}
