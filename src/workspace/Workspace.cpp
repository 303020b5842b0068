/*
 * Keeps named values, each exact with an optional 80-bit twin, and evaluates lines against them.
 * EvaluateLine parses a line once and walks the tree exactly, then, if asked, on the engine; it
 * only reads the workspace. StoreResult afterwards puts the outcome under its target and "ans".
 * Set, Rename, Remove and Clear raise the modified flag, the last three only when a value was
 * really touched.
 */
#include "workspace/Workspace.h"

#include "base/Assert.h"
#include "expr/EngineEvaluation.h"
#include "expr/ExprParser.h"
#include "workspace/ExactEvaluation.h"

namespace tessarin {

TNamedValue TNamedValue::OfExact(TValueKind Kind, const TExactMatrix& Exact) {
    TNamedValue V{Kind, Exact, std::nullopt};
    try {
        V.Engine = Exact.NearestMatrix();
    } catch (const EMathError&) {
        // beyond the element range: no 80-bit value
    }
    return V;
}

bool TWorkspace::IsStorableName(std::string_view Name) {
    return Name.size() == 1 && Name[0] >= 'A' && Name[0] <= 'Z' && Name[0] != 'I';
}

const TNamedValue* TWorkspace::Find(std::string_view Name) const {
    const auto It = FValues.find(std::string(Name));
    return It == FValues.end() ? nullptr : &It->second;
}

std::vector<std::string> TWorkspace::Names() const {
    std::vector<std::string> Names;
    for (const auto& [Name, Value] : FValues)
        if (Name != "ans") Names.push_back(Name);
    if (FValues.contains("ans")) Names.emplace_back("ans");
    return Names;
}

void TWorkspace::Set(const std::string& Name, TNamedValue Value) {
    TESSARIN_ASSERT(IsStorableName(Name) || Name == "ans");
    FValues.insert_or_assign(Name, std::move(Value));
    FModified = true;
}

void TWorkspace::Rename(const std::string& From, const std::string& To) {
    TESSARIN_ASSERT(IsStorableName(To));
    // Tested first, since a name that holds a value would otherwise collide with itself below.
    if (From == To) return;
    if (FValues.contains(To)) throw EError(To + " holds a matrix already");
    // The node is re-keyed and put back, so the value itself is not copied; an unknown From
    // changes nothing.
    auto Node = FValues.extract(From);
    if (Node.empty()) return;
    Node.key() = To;
    FValues.insert(std::move(Node));
    FModified = true;
}

void TWorkspace::Remove(const std::string& Name) {
    // erase stands left of the ||, as a flag already set would otherwise skip it.
    FModified = FValues.erase(Name) > 0 || FModified;
}

void TWorkspace::Clear() {
    // Read before the clear, which would leave nothing to tell whether values were dropped.
    FModified = FModified || !FValues.empty();
    FValues.clear();
}

TLineResult EvaluateLine(const TWorkspace& W, std::string_view Line, bool Engine,
                         const std::function<void()>& Poll) {
    const TStatement S = ParseExpression(Line);
    // Owns the values whose addresses the lookup hands out; map nodes stay put as others are
    // added, so those pointers hold through the evaluation.
    std::map<std::string, TExactValue, std::less<>> ExactNames;
    const TExactValue Exact = EvaluateExactly(
        *S.Root,
        [&](std::string_view Name) -> const TExactValue* {
            const TNamedValue* V = W.Find(Name);
            if (!V) return nullptr;
            return &ExactNames.insert_or_assign(std::string(Name), TExactValue{V->Kind, V->Exact})
                        .first->second;
        },
        Poll);
    TLineResult R;
    R.Line = std::string(Line);
    R.Target = S.Target;
    R.Kind = Exact.Kind;
    R.Exact = Exact.Value;
    R.EngineAsked = Engine;
    if (!Engine) return R;
    std::map<std::string, TEngineValue, std::less<>> EngineNames;
    try {
        const std::function<void()> NoPoll;
        const TStop Stop(Poll ? Poll : NoPoll);
        R.Engine = EvaluateOnEngine(
                       *S.Root,
                       [&](std::string_view Name) -> const TEngineValue* {
                           const TNamedValue* V = W.Find(Name);
                           if (!V) return nullptr;
                           if (!V->Engine)
                               throw EError(std::string(Name) +
                                            " has no 80-bit value: it lies beyond the element "
                                            "range");
                           return &EngineNames
                                       .insert_or_assign(std::string(Name),
                                                         TEngineValue{V->Kind, *V->Engine})
                                       .first->second;
                       },
                       Stop)
                       .Value;
    } catch (const EError& E) {
        // An engine fault is only noted; the exact result is still returned.
        R.EngineError = E.what();
    }
    return R;
}

void StoreResult(TWorkspace& W, const TLineResult& R) {
    TNamedValue V = TNamedValue::OfExact(R.Kind, R.Exact);
    // The engine's own result replaces the nearest elements OfExact chose.
    if (R.Engine) V.Engine = *R.Engine;
    // The target takes a copy first, because the move into "ans" may leave V emptied.
    if (!R.Target.empty()) W.Set(R.Target, V);
    W.Set("ans", std::move(V));
}

} // namespace tessarin
