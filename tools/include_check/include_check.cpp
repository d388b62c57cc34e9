// A clang plugin, loaded into every compile of the sanitizer build: each
// file of the project may use only what its own includes reach, as when it
// is compiled alone. The standard headers precompiled for every target, and
// the files before it in a unity batch, supply nothing to it.
//
// A file's reach is the file and every file its #include lines lead to, one
// after another, whether the compiler entered them there or had them
// already (the preprocessing record keeps every directive, those of the
// precompiled headers too). Within that reach there must be:
// - a declaration of every declaration the file names (a variable,
//   function, operator, enumerator, type, template or concept), and where a
//   using-declaration brought the name (std::memchr is ::memchr brought by
//   <cstring>), that using-declaration;
// - the definition of every class the file needs whole: one it constructs,
//   reaches a member of, defines a variable, member, parameter or base of,
//   returns or takes by value, deletes, casts along its bases or measures;
// - an explicit or partial specialisation that a template the file uses
//   picks for one of its arguments (std::hash<Key> in
//   std::unordered_set<Key>);
// - every macro it expands or tests, also through another macro;
// - for a call in a template that only instantiation resolves, the
//   function chosen, unless argument lookup found it beside an argument's
//   type, which then supplies it.
// Names written inside a macro's text may be reached from the macro's file
// or from the file that expands it. System headers are not checked.
#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/MacroInfo.h>
#include <clang/Lex/PPCallbacks.h>
#include <clang/Lex/PreprocessingRecord.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Sema/Sema.h>
#include <clang/Sema/SemaConsumer.h>
#include <clang/Sema/TemplateInstCallback.h>
#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/DenseSet.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace clang;

using File = const FileEntry*;
using Reach = llvm::DenseSet<File>;

// A macro named in a project file: expanded, or tested by #ifdef, #ifndef
// or defined().
struct MacroUse {
  SourceLocation at;
  std::string name;
  SourceLocation defined_at;
};

class MacroUses : public PPCallbacks {
 public:
  MacroUses(SourceManager& sm, std::vector<MacroUse>& uses) : sm_(sm), uses_(uses) {}

  void MacroExpands(const Token& name, const MacroDefinition& macro, SourceRange, const MacroArgs*) override {
    add(name, macro);
  }
  void Ifdef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }
  void Ifndef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }
  void Defined(const Token& name, const MacroDefinition& macro, SourceRange) override { add(name, macro); }
  void Elifdef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }
  void Elifndef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }

 private:
  void add(const Token& name, const MacroDefinition& macro) {
    const MacroInfo* info = macro.getMacroInfo();
    // Undefined: nothing to reach.
    if (!info || info->isBuiltinMacro() || sm_.isInSystemHeader(sm_.getSpellingLoc(name.getLocation()))) return;
    uses_.push_back({name.getLocation(), name.getIdentifierInfo()->getName().str(), info->getDefinitionLoc()});
  }

  SourceManager& sm_;
  std::vector<MacroUse>& uses_;
};

// An explicit or partial specialisation that an instantiation picked, and
// the project file whose code asked for that instantiation.
struct Picked {
  SourceLocation at;
  const Decl* specialisation;
};

class Check;

class Instantiations : public TemplateInstantiationCallback {
 public:
  explicit Instantiations(Check& check) : check_(check) {}
  void initialize(const Sema&) override {}
  void finalize(const Sema&) override {}
  void atTemplateBegin(const Sema& sema, const Sema::CodeSynthesisContext& context) override;
  void atTemplateEnd(const Sema&, const Sema::CodeSynthesisContext&) override {}

 private:
  Check& check_;
};

class Check : public SemaConsumer, public RecursiveASTVisitor<Check> {
 public:
  explicit Check(CompilerInstance& ci) : ci_(ci), sm_(ci.getSourceManager()) {
    ci.getPreprocessor().addPPCallbacks(std::make_unique<MacroUses>(sm_, macros_));
  }

  void InitializeSema(Sema& sema) override {
    sema_ = &sema;
    sema.TemplateInstCallbacks.push_back(std::make_unique<Instantiations>(*this));
  }
  void ForgetSema() override { sema_ = nullptr; }

  bool shouldVisitTemplateInstantiations() const { return false; }
  bool shouldVisitImplicitCode() const { return false; }

  // Only what this compile parsed: the precompiled headers' declarations
  // stay unread. Instantiations are read apart, for what only they decide.
  bool HandleTopLevelDecl(DeclGroupRef group) override {
    if (checking_) return true;
    for (Decl* decl : group) (instantiated(decl) ? instances_ : decls_).push_back(decl);
    return true;
  }
  // What a precompiled header hands on, read as the check's walk asks for
  // it, is that header's, not this file's.
  void HandleInterestingDecl(DeclGroupRef) override {}

  void HandleTagDeclDefinition(TagDecl* tag) override {
    if ((isa<ClassTemplatePartialSpecializationDecl>(tag) ||
         (isa<ClassTemplateSpecializationDecl>(tag) &&
          cast<ClassTemplateSpecializationDecl>(tag)->getSpecializationKind() == TSK_ExplicitSpecialization)) &&
        project(tag->getLocation()))
      specialisations_.insert(tag->getCanonicalDecl());
  }

  void HandleTranslationUnit(ASTContext&) override {
    checking_ = true;
    PreprocessingRecord* record = ci_.getPreprocessor().getPreprocessingRecord();
    if (!record) {
      report(sm_.getLocForStartOfFile(sm_.getMainFileID()),
             "the include check needs the preprocessing record: compile with -Xclang -detailed-preprocessing-record");
      return refuse();
    }
    for (PreprocessedEntity* entity : *record) {
      const auto* directive = dyn_cast_or_null<InclusionDirective>(entity);
      if (!directive || !directive->getFile()) continue;
      if (File from = file_of(directive->getSourceRange().getBegin()))
        includes_[from].push_back(&directive->getFile()->getFileEntry());
    }
    // By where a declaration stands: a test's body comes from a macro of
    // a system header, and the names in it are the file's own.
    for (Decl* decl : decls_)
      if (written_in_project(decl)) TraverseDecl(decl);
    for (Decl* decl : instances_) instance(decl);
    for (const Picked& picked : picked_)
      if (!in_template(picked.at)) specialisation_picked(picked.at, picked.specialisation);
    for (const MacroUse& use : macros_) {
      File defined = file_of(use.defined_at);
      if (!defined || reaches_file(use.at, defined)) continue;
      report(use.at, "the macro '" + use.name + "' is defined in " + name_of(defined) +
                         ", which this file's includes do not reach: include what defines it");
    }
    refuse();
  }

  // Where templates are written: an instantiation asked for there was asked
  // for by another instantiation, whose own asker the compiler forgets
  // once it puts the work off to the end of the file.
  bool VisitDecl(Decl* decl) {
    if ((isa<FunctionDecl>(decl) || (isa<VarDecl>(decl) && !isa<ParmVarDecl>(decl)) || isa<TagDecl>(decl)) &&
        decl->isTemplated()) {
      const SourceRange range = sm_.getExpansionRange(decl->getSourceRange()).getAsRange();
      const auto [file, begin] = sm_.getDecomposedLoc(range.getBegin());
      const auto [end_file, end] = sm_.getDecomposedLoc(range.getEnd());
      if (file == end_file) templated_[file].push_back({begin, end});
    }
    return true;
  }

  bool VisitDeclRefExpr(DeclRefExpr* ref) {
    // An operator that is a member (pair[0]) needs its class whole.
    if (const auto* method = dyn_cast<CXXMethodDecl>(ref->getDecl()); method && !method->isStatic()) {
      whole(ref->getLocation(), context()->getRecordType(method->getParent()));
      return true;
    }
    named(ref->getLocation(), ref->getDecl(), ref->getFoundDecl(), ref->hasQualifier());
    return true;
  }
  bool VisitMemberExpr(MemberExpr* member) {
    QualType object = member->getBase()->getType();
    if (member->isArrow())
      if (const auto* pointer = object->getAs<PointerType>()) object = pointer->getPointeeType();
    whole(member->getMemberLoc(), object);
    return true;
  }
  bool VisitCXXConstructExpr(CXXConstructExpr* construct) {
    whole(construct->getLocation(), construct->getType());
    return true;
  }
  bool VisitCallExpr(CallExpr* call) {
    if (call->isTypeDependent()) return true;
    if (call->isPRValue()) whole(call->getExprLoc(), call->getType());
    const FunctionDecl* callee = call->getDirectCallee();
    if (!callee) return true;
    // An operator that is a member takes its object as the first argument.
    const unsigned skipped = isa<CXXOperatorCallExpr>(call) && isa<CXXMethodDecl>(callee) &&
                             !cast<CXXMethodDecl>(callee)->isStatic();
    for (unsigned i = 0; i < callee->getNumParams() && i + skipped < call->getNumArgs(); ++i) {
      const QualType parameter = callee->getParamDecl(i)->getType();
      if (!parameter->isReferenceType()) whole(call->getArg(i + skipped)->getExprLoc(), parameter);
    }
    return true;
  }
  bool VisitCXXDeleteExpr(CXXDeleteExpr* deleted) {
    whole(deleted->getBeginLoc(), deleted->getDestroyedType());
    return true;
  }
  bool VisitUnaryExprOrTypeTraitExpr(UnaryExprOrTypeTraitExpr* trait) {
    if (trait->getKind() == UETT_SizeOf || trait->getKind() == UETT_AlignOf)
      whole(trait->getBeginLoc(), trait->getTypeOfArgument());
    return true;
  }
  bool VisitCastExpr(CastExpr* cast) {
    const CastKind kind = cast->getCastKind();
    if (kind != CK_DerivedToBase && kind != CK_UncheckedDerivedToBase && kind != CK_BaseToDerived) return true;
    QualType derived = kind == CK_BaseToDerived ? cast->getType() : cast->getSubExpr()->getType();
    if (const auto* pointer = derived->getAs<PointerType>()) derived = pointer->getPointeeType();
    whole(cast->getExprLoc(), derived);
    return true;
  }
  bool VisitVarDecl(VarDecl* variable) {
    if (const auto* parameter = dyn_cast<ParmVarDecl>(variable)) {
      const auto* function = dyn_cast_or_null<FunctionDecl>(parameter->getDeclContext());
      if (!function || !function->doesThisDeclarationHaveABody()) return true;
    } else if (variable->isThisDeclarationADefinition() != VarDecl::Definition) {
      return true;
    }
    if (!variable->getType()->isReferenceType()) whole(variable->getLocation(), variable->getType());
    return true;
  }
  bool VisitFieldDecl(FieldDecl* field) {
    whole(field->getLocation(), field->getType());
    return true;
  }
  bool VisitFunctionDecl(FunctionDecl* function) {
    if (function->doesThisDeclarationHaveABody() && !function->getReturnType()->isReferenceType())
      whole(function->getLocation(), function->getReturnType());
    return true;
  }
  bool VisitCXXRecordDecl(CXXRecordDecl* record) {
    if (record->isThisDeclarationADefinition())
      for (const CXXBaseSpecifier& base : record->bases()) whole(base.getBaseTypeLoc(), base.getType());
    return true;
  }
  bool VisitTagTypeLoc(TagTypeLoc type) {
    named(type.getNameLoc(), type.getDecl());
    return true;
  }
  bool VisitTypedefTypeLoc(TypedefTypeLoc type) {
    named(type.getNameLoc(), type.getTypedefNameDecl());
    return true;
  }
  // Seen before the name it qualifies.
  bool VisitElaboratedTypeLoc(ElaboratedTypeLoc type) {
    if (type.getQualifierLoc()) qualified_.insert(type.getNamedTypeLoc().getBeginLoc());
    return true;
  }
  bool VisitUsingTypeLoc(UsingTypeLoc type) {
    const UsingShadowDecl* found = type.getTypePtr()->getFoundDecl();
    named(type.getNameLoc(), found->getTargetDecl(), found, qualified_.contains(type.getNameLoc()));
    return true;
  }
  bool VisitTemplateSpecializationTypeLoc(TemplateSpecializationTypeLoc type) {
    const TemplateName name = type.getTypePtr()->getTemplateName();
    if (TemplateDecl* named_template = name.getAsTemplateDecl())
      named(type.getTemplateNameLoc(), named_template, name.getAsUsingShadowDecl(),
            qualified_.contains(type.getTemplateNameLoc()));
    if (!type.getType()->isDependentType())
      if (const auto* record = type.getType()->getAsCXXRecordDecl()) picks(type.getTemplateNameLoc(), record, 0);
    return true;
  }
  bool VisitDeducedTemplateSpecializationTypeLoc(DeducedTemplateSpecializationTypeLoc type) {
    if (TemplateDecl* named_template = type.getTypePtr()->getTemplateName().getAsTemplateDecl())
      named(type.getTemplateNameLoc(), named_template);
    return true;
  }
  bool VisitConceptReference(ConceptReference* reference) {
    named(reference->getConceptNameLoc(), reference->getNamedConcept(), reference->getFoundDecl(),
          reference->getNestedNameSpecifierLoc().hasQualifier());
    return true;
  }
  bool VisitUsingDecl(UsingDecl* decl) {
    for (const UsingShadowDecl* shadow : decl->shadows()) named(decl->getLocation(), shadow->getTargetDecl());
    return true;
  }
  // A qualified name in a template: its declarations are looked up where it
  // is written, only the overload is chosen later.
  bool VisitUnresolvedLookupExpr(UnresolvedLookupExpr* lookup) {
    if (!lookup->getQualifier()) {
      if (lookup->requiresADL()) deferred_.insert(sm_.getSpellingLoc(lookup->getNameLoc()));
      return true;
    }
    if (lookup->getNumDecls() == 0 || !project(lookup->getNameLoc())) return true;
    const SourceLocation at = lookup->getNameLoc();
    for (const NamedDecl* found : lookup->decls())
      if (reached(at, found)) return true;
    missing(at, *lookup->decls_begin());
    return true;
  }
  // An operator on dependent operands is chosen at instantiation.
  bool VisitBinaryOperator(BinaryOperator* op) {
    if (op->isTypeDependent()) deferred_.insert(sm_.getSpellingLoc(op->getOperatorLoc()));
    return true;
  }
  bool VisitUnaryOperator(UnaryOperator* op) {
    if (op->isTypeDependent()) deferred_.insert(sm_.getSpellingLoc(op->getOperatorLoc()));
    return true;
  }
  bool VisitCXXOperatorCallExpr(CXXOperatorCallExpr* op) {
    if (op->isTypeDependent()) deferred_.insert(sm_.getSpellingLoc(op->getOperatorLoc()));
    return true;
  }
  // A == b may call b == a, or a <=> b: the function is the file's use.
  bool VisitCXXRewrittenBinaryOperator(CXXRewrittenBinaryOperator* op) {
    const Expr* semantic = op->getSemanticForm()->IgnoreImplicit();
    if (const auto* negated = dyn_cast<UnaryOperator>(semantic)) semantic = negated->getSubExpr()->IgnoreImplicit();
    if (const auto* compared = dyn_cast<BinaryOperator>(semantic)) semantic = compared->getLHS()->IgnoreImplicit();
    if (const auto* call = dyn_cast<CallExpr>(semantic))
      if (const FunctionDecl* callee = call->getDirectCallee()) named(op->getOperatorLoc(), callee);
    return true;
  }

  // An explicit or partial specialisation of the project that an
  // instantiation started with: the outermost instantiation asked for by
  // the project's code is where it must be reached.
  void started(const Sema& sema, const Sema::CodeSynthesisContext& context) {
    if (context.Kind != Sema::CodeSynthesisContext::TemplateInstantiation) return;
    if (const auto* function = dyn_cast_or_null<FunctionDecl>(context.Entity)) {
      const FunctionDecl* pattern = function->getTemplateInstantiationPattern();
      if (pattern && written_in_project(pattern))
        if (const SourceLocation outer = outermost(sema); outer.isValid()) requested_[function] = outer;
    }
    if (specialisations_.empty()) return;
    const TemplateArgumentList* arguments = nullptr;
    if (const auto* special = dyn_cast_or_null<ClassTemplateSpecializationDecl>(context.Entity))
      arguments = &special->getTemplateArgs();
    else if (const auto* function = dyn_cast_or_null<FunctionDecl>(context.Entity))
      arguments = function->getTemplateSpecializationArgs();
    if (!arguments) return;
    std::vector<const Decl*> found;
    for (const TemplateArgument& argument : arguments->asArray()) specialisations_in(argument, found, 0);
    if (found.empty()) return;
    if (const SourceLocation outer = outermost(sema); outer.isValid())
      for (const Decl* special : found) picked_.push_back({outer, special});
  }

 private:
  // Where the project's code asked for the instantiation under way.
  SourceLocation outermost(const Sema& sema) const {
    for (const Sema::CodeSynthesisContext& outer : sema.CodeSynthesisContexts)
      if (project(outer.PointOfInstantiation)) return outer.PointOfInstantiation;
    return SourceLocation();
  }

  ASTContext* context() { return &ci_.getASTContext(); }

  bool written_in_project(const Decl* decl) const {
    return decl->getLocation().isValid() && !sm_.isInSystemHeader(sm_.getExpansionLoc(decl->getLocation()));
  }

  // `found` is what lookup found, when that differs from the declaration:
  // a using-declaration's shadow. A qualified name (std::memchr, which is
  // ::memchr brought by <cstring>) needs the shadow; an unqualified one
  // may find its declaration some other way (a using-directive).
  void named(SourceLocation at, const Decl* decl, const NamedDecl* found = nullptr, bool qualified = false) {
    if (!decl || at.isInvalid() || !project(at) || isa<NamespaceDecl>(decl) || decl->isImplicit()) return;
    if (const auto* shadow = dyn_cast_or_null<UsingShadowDecl>(found)) {
      if (reached(at, shadow) || (!qualified && reached(at, decl))) return;
      missing(at, shadow);
      return;
    }
    if (!reached(at, decl)) missing(at, declaration_of(decl));
  }

  // Whether some declaration of `decl` is within the reach of the file
  // that writes `at` (or, in a macro's text, of the file that expands it).
  bool reached(SourceLocation at, const Decl* decl) {
    if (const auto* shadow = dyn_cast<UsingShadowDecl>(decl)) {
      for (const UsingShadowDecl* redecl : shadow->redecls())
        if (!file_of(sm_.getSpellingLoc(redecl->getLocation())) || reaches(at, redecl->getLocation())) return true;
      return false;
    }
    const Decl* declared = declaration_of(decl);
    for (const Decl* redecl : declared->redecls()) {
      // Where its name is written: a name a macro declares is the macro's.
      File in = file_of(sm_.getSpellingLoc(redecl->getLocation()));
      if (!in || reaches_file(at, in)) return true;  // no file: built in, or from the command line
    }
    return false;
  }

  void missing(SourceLocation at, const Decl* declared) {
    File here = file_of(sm_.getSpellingLoc(at));
    if (!reported_.insert({here, declared, false}).second) return;
    const auto* nameable = dyn_cast<NamedDecl>(declared);
    const std::string name = nameable ? nameable->getQualifiedNameAsString() : std::string("a declaration");
    report(at, "'" + name + "' is declared in " + name_of(file_of(sm_.getSpellingLoc(declared->getLocation()))) +
                   ", which this file's includes do not reach: include what declares it");
  }

  // A use that needs the whole class must reach its definition, not only a
  // declaration of it.
  void whole(SourceLocation at, QualType type) {
    if (type.isNull() || type->isDependentType() || at.isInvalid() || !project(at)) return;
    const auto* record = type->getBaseElementTypeUnsafe()->getAsCXXRecordDecl();
    if (!record || record->isLambda()) return;
    const CXXRecordDecl* definition = record->getDefinition();
    if (!definition || definition->isImplicit()) return;
    if (const CXXRecordDecl* pattern = definition->getTemplateInstantiationPattern()) definition = pattern;
    File in = file_of(sm_.getSpellingLoc(definition->getLocation()));
    if (!in || reaches_file(at, in)) return;
    File here = file_of(sm_.getSpellingLoc(at));
    if (!reported_.insert({here, definition, true}).second) return;
    report(at,
           "'" + definition->getQualifiedNameAsString() + "' is defined in " + name_of(in) +
               ", which this file's includes do not reach (a declaration does not make it whole): include what "
               "defines it",
           1);
  }

  // The specialisations of the project that a class template's arguments
  // pick (std::hash<Key> for std::unordered_set<Key>).
  void picks(SourceLocation at, const CXXRecordDecl* record, int depth) {
    const auto* special = dyn_cast<ClassTemplateSpecializationDecl>(record);
    if (!special || specialisations_.empty()) return;
    std::vector<const Decl*> found;
    for (const TemplateArgument& argument : special->getTemplateArgs().asArray())
      specialisations_in(argument, found, depth);
    for (const Decl* picked : found) specialisation_picked(at, picked);
  }

  void specialisations_in(const TemplateArgument& argument, std::vector<const Decl*>& found, int depth) {
    if (depth > 3) return;
    if (argument.getKind() == TemplateArgument::Pack) {
      for (const TemplateArgument& inner : argument.pack_elements()) specialisations_in(inner, found, depth);
      return;
    }
    if (argument.getKind() != TemplateArgument::Type) return;
    const auto* special = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
        argument.getAsType()->getBaseElementTypeUnsafe()->getAsCXXRecordDecl());
    if (!special) return;
    if (specialisations_.contains(special->getCanonicalDecl())) {
      found.push_back(special);
    } else if (auto* partial = special->getSpecializedTemplateOrPartial()
                                   .dyn_cast<ClassTemplatePartialSpecializationDecl*>();
               partial && specialisations_.contains(partial->getCanonicalDecl())) {
      found.push_back(partial);
    }
    for (const TemplateArgument& inner : special->getTemplateArgs().asArray())
      specialisations_in(inner, found, depth + 1);
  }

  void specialisation_picked(SourceLocation at, const Decl* special) {
    if (const auto* record = dyn_cast<CXXRecordDecl>(special); record && record->getDefinition())
      special = record->getDefinition();
    File in = file_of(sm_.getSpellingLoc(special->getLocation()));
    if (!in || reaches_file(at, in)) return;
    File here = file_of(sm_.getSpellingLoc(at));
    if (!reported_.insert({here, special, true}).second) return;
    std::string name = "a specialisation";
    if (const auto* record = dyn_cast<ClassTemplateSpecializationDecl>(special)) {
      llvm::raw_string_ostream out(name);
      name.clear();
      record->getNameForDiagnostic(out, context()->getPrintingPolicy(), true);
    }
    report(at, "the specialisation '" + name + "' that this use picks is defined in " + name_of(in) +
                   ", which this file's includes do not reach: include what defines it");
  }

  // A call or operator in a project template that only instantiation
  // resolves: the function chosen must be reached from where the template
  // is written, unless argument lookup found it with an argument's type.
  class Instance : public RecursiveASTVisitor<Instance> {
   public:
    Instance(Check& check, const FunctionDecl* function) : check_(check), function_(function) {}
    bool shouldVisitTemplateInstantiations() const { return true; }
    bool VisitCallExpr(CallExpr* call) {
      const FunctionDecl* callee = call->getDirectCallee();
      if (!callee) return true;
      SourceLocation at = call->getExprLoc();
      if (const auto* op = dyn_cast<CXXOperatorCallExpr>(call)) at = op->getOperatorLoc();
      else if (const auto* ref = dyn_cast<DeclRefExpr>(call->getCallee()->IgnoreImplicit())) at = ref->getLocation();
      if (!check_.deferred_.contains(check_.sm_.getSpellingLoc(at))) return true;
      check_.chosen(at, call, callee, function_);
      return true;
    }

   private:
    Check& check_;
    const FunctionDecl* function_;
  };

  void instance(Decl* decl) {
    const auto* function = dyn_cast<FunctionDecl>(decl);
    if (!function || deferred_.empty() || !function->hasBody()) return;
    const FunctionDecl* pattern = function->getTemplateInstantiationPattern();
    if (!pattern || !written_in_project(pattern)) return;
    Instance(*this, function).TraverseStmt(function->getBody());
  }

  void chosen(SourceLocation at, CallExpr* call, const FunctionDecl* callee, const FunctionDecl* function) {
    if (!project(at) || isa<CXXMethodDecl>(callee) || callee->isImplicit() || reached(at, callee) || !sema_) return;
    Sema::AssociatedNamespaceSet namespaces;
    Sema::AssociatedClassSet classes;
    llvm::SmallVector<Expr*, 4> arguments(call->arguments());
    sema_->FindAssociatedClassesAndNamespaces(at, arguments, namespaces, classes);
    const DeclContext* home = callee->getDeclContext()->getRedeclContext();
    while (home->isInlineNamespace()) home = home->getParent()->getRedeclContext();
    bool beside = false;
    for (const DeclContext* space : namespaces)
      beside = beside || space->getPrimaryContext() == home->getPrimaryContext();
    if (const auto* friendly = dyn_cast<CXXRecordDecl>(callee->getLexicalDeclContext()))
      beside = beside || classes.count(const_cast<CXXRecordDecl*>(friendly));
    if (!beside) return missing(at, declaration_of(callee));
    // Argument lookup looks where the instantiation is asked for.
    auto requested = requested_.find(function);
    if (requested != requested_.end() && !in_template(requested->second) && !reached(requested->second, callee))
      missing(requested->second, declaration_of(callee));
  }

  static bool instantiated(const Decl* decl) {
    if (const auto* function = dyn_cast<FunctionDecl>(decl)) return function->isTemplateInstantiation();
    if (const auto* variable = dyn_cast<VarDecl>(decl))
      return isTemplateInstantiation(variable->getTemplateSpecializationKind());
    if (const auto* record = dyn_cast<CXXRecordDecl>(decl))
      return isTemplateInstantiation(record->getTemplateSpecializationKind());
    return false;
  }

  // The declaration a use stands for: a template's, not its specialisation's
  // or instantiation's, whose place is where they were made.
  static const Decl* declaration_of(const Decl* decl) {
    if (const auto* special = dyn_cast<ClassTemplateSpecializationDecl>(decl);
        special && !isa<ClassTemplatePartialSpecializationDecl>(special) &&
        special->getSpecializationKind() != TSK_ExplicitSpecialization)
      return special->getSpecializedTemplate();
    if (const auto* function = dyn_cast<FunctionDecl>(decl)) {
      if (FunctionTemplateDecl* primary = function->getPrimaryTemplate()) return primary;
      if (const FunctionDecl* pattern = function->getTemplateInstantiationPattern()) return pattern;
    }
    if (const auto* variable = dyn_cast<VarDecl>(decl)) {
      if (const VarDecl* pattern = variable->getTemplateInstantiationPattern()) return pattern;
    }
    if (const auto* record = dyn_cast<CXXRecordDecl>(decl)) {
      if (const CXXRecordDecl* pattern = record->getTemplateInstantiationPattern()) return pattern;
    }
    return decl;
  }

  bool in_template(SourceLocation at) const {
    const auto [file, offset] = sm_.getDecomposedExpansionLoc(at);
    auto ranges = templated_.find(file);
    if (ranges == templated_.end()) return false;
    for (const auto& [begin, end] : ranges->second)
      if (begin <= offset && offset <= end) return true;
    return false;
  }

  bool project(SourceLocation at) const {
    return at.isValid() && !sm_.isInSystemHeader(sm_.getSpellingLoc(at)) && file_of(sm_.getSpellingLoc(at));
  }

  File file_of(SourceLocation at) const {
    if (at.isInvalid()) return nullptr;
    const FileID id = sm_.getFileID(sm_.getExpansionLoc(at));
    OptionalFileEntryRef entry = sm_.getFileEntryRefForID(id);
    return entry ? &entry->getFileEntry() : nullptr;
  }

  static std::string name_of(File file) { return file ? file->tryGetRealPathName().str() : std::string("?"); }

  // From where `at` is written, or, inside a macro's text, from the file
  // that expands the macro, which reads all of it.
  bool reaches_file(SourceLocation at, File target) {
    return within(file_of(sm_.getSpellingLoc(at)), target) || within(file_of(at), target);
  }
  bool reaches(SourceLocation at, SourceLocation target) { return reaches_file(at, file_of(target)); }

  bool within(File from, File target) {
    if (!from || !target) return true;
    return reach_of(from).contains(target);
  }

  const Reach& reach_of(File from) {
    auto found = reach_.find(from);
    if (found != reach_.end()) return found->second;
    Reach reach;
    std::vector<File> next{from};
    reach.insert(from);
    while (!next.empty()) {
      File file = next.back();
      next.pop_back();
      auto edges = includes_.find(file);
      if (edges == includes_.end()) continue;
      for (File included : edges->second)
        if (reach.insert(included).second) next.push_back(included);
    }
    return reach_.try_emplace(from, std::move(reach)).first->second;
  }

  // One refusal a line, a missing declaration before a class that is not
  // whole: what else the line lacks shows once that is included.
  void report(SourceLocation at, const std::string& message, int rank = 0) {
    const SourceLocation expanded = sm_.getExpansionLoc(at);
    const std::pair<FileID, unsigned> line{sm_.getFileID(expanded), sm_.getExpansionLineNumber(expanded)};
    auto [found, added] = lines_.try_emplace(line, refusals_.size());
    if (added) refusals_.push_back({at, message, rank});
    else if (refusals_[found->second].rank > rank) refusals_[found->second] = {at, message, rank};
  }

  void refuse() {
    DiagnosticsEngine& diags = ci_.getDiagnostics();
    for (const Refusal& refusal : refusals_)
      diags.Report(refusal.at, diags.getCustomDiagID(DiagnosticsEngine::Error, "%0")) << refusal.message;
  }

  struct Refusal {
    SourceLocation at;
    std::string message;
    int rank;
  };

  CompilerInstance& ci_;
  SourceManager& sm_;
  Sema* sema_ = nullptr;
  bool checking_ = false;
  std::vector<Decl*> decls_;
  std::vector<Decl*> instances_;
  std::vector<MacroUse> macros_;
  std::vector<Picked> picked_;
  llvm::DenseSet<const Decl*> specialisations_;
  llvm::DenseSet<SourceLocation> deferred_;
  llvm::DenseSet<SourceLocation> qualified_;
  llvm::DenseMap<File, std::vector<File>> includes_;
  llvm::DenseMap<File, Reach> reach_;
  std::set<std::tuple<File, const Decl*, bool>> reported_;
  std::map<std::pair<FileID, unsigned>, size_t> lines_;
  std::vector<Refusal> refusals_;
  llvm::DenseMap<const FunctionDecl*, SourceLocation> requested_;
  std::map<FileID, std::vector<std::pair<unsigned, unsigned>>> templated_;
};

void Instantiations::atTemplateBegin(const Sema& sema, const Sema::CodeSynthesisContext& context) {
  check_.started(sema, context);
}

class IncludeCheck : public PluginASTAction {
 protected:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance& ci, llvm::StringRef) override {
    // A precompiled header is checked where it is used.
    if (ci.getFrontendOpts().ProgramAction == frontend::GeneratePCH) return std::make_unique<ASTConsumer>();
    return std::make_unique<Check>(ci);
  }
  bool ParseArgs(const CompilerInstance&, const std::vector<std::string>&) override { return true; }
  // Before code generation, which may then drop the syntax tree before the
  // back end runs, as it does without a plugin; after it, the tree stays
  // for the plugin and the largest batches take a third more memory.
  ActionType getActionType() override { return AddBeforeMainAction; }
};

}  // namespace

static FrontendPluginRegistry::Add<IncludeCheck> registered("include-check",
                                                             "each file uses only what its own includes reach");
