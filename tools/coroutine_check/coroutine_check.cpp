// A clang plugin that refuses three forms of coroutine code which g++ 12, the
// compiler of the release build, turns into wrong programs:
//
//  - an aggregate (a braced struct, an array, a lambda's closure) whose type
//    has a destructor, made in an expression that also awaits: g++ 12 runs
//    the destructors of its members at the end of the expression as well as
//    the aggregate's own later, a double free once a member owns memory;
//  - a conditional operator that yields a temporary with a destructor (a
//    string, a task) in an expression that also awaits: g++ 12 destroys
//    the chosen value twice, or the other arm's that was never made;
//  - an await in the condition of if, while, for, do or switch: in a
//    coroutine without local variables g++ 12 drops the whole body.
//
// Default arguments of the calls count as part of the expression, and the
// bodies of coroutine lambdas are checked as any coroutine's. Loaded into
// every compile of the clang builds (-fplugin), so that these fail there,
// where g++ would build them without a word.
#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/AST/StmtCXX.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <llvm/ADT/SmallPtrSet.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace clang;

bool destroys_something(QualType type) {
  if (type.isNull() || type->isDependentType()) return false;
  type = type.getCanonicalType();
  while (const auto* array = dyn_cast<ArrayType>(type.getTypePtr())) type = array->getElementType().getCanonicalType();
  const auto* record = type->getAsCXXRecordDecl();
  return record && record->hasDefinition() && !record->hasTrivialDestructor();
}

// What one full expression holds: whether it awaits, and the values g++ 12
// destroys twice if it does (aggregates with destructors, conditionals that
// yield a temporary with one), each with where it is made: a default
// argument's at the call that uses it. Lambda bodies are other functions.
struct FullExpression {
  struct Made {
    const Expr* expr;
    SourceLocation at;
  };
  bool awaits = false;
  std::vector<Made> made;

  // `outer` is the aggregate being made around stmt, which is the one
  // reported: its members are destroyed with it.
  void scan(const Stmt* stmt, const Expr* outer = nullptr, SourceLocation used = {}) {
    if (!stmt) return;
    auto add = [&](const Expr* expr) { made.push_back({expr, used.isValid() ? used : expr->getBeginLoc()}); };
    // An await's other children (its awaiter and the calls on it) repeat
    // the operand.
    if (const auto* await = dyn_cast<CoroutineSuspendExpr>(stmt)) {
      awaits = true;
      return scan(await->getOperand(), outer, used);
    }
    if (const auto* await = dyn_cast<DependentCoawaitExpr>(stmt)) {
      awaits = true;
      return scan(await->getOperand(), outer, used);
    }
    if (const auto* arg = dyn_cast<CXXDefaultArgExpr>(stmt))
      return scan(arg->getExpr(), outer, used.isValid() ? used : arg->getUsedLocation());
    if (const auto* init = dyn_cast<CXXDefaultInitExpr>(stmt))
      return scan(init->getExpr(), outer, used.isValid() ? used : init->getUsedLocation());
    if (const auto* choice = dyn_cast<AbstractConditionalOperator>(stmt)) {
      if (choice->isPRValue() && destroys_something(choice->getType())) add(choice);
    }
    if (const auto* lambda = dyn_cast<LambdaExpr>(stmt)) {
      if (!outer && lambda->getLambdaClass() && !lambda->getLambdaClass()->hasTrivialDestructor()) {
        add(lambda);
        outer = lambda;
      }
      for (const Expr* init : lambda->capture_inits()) scan(init, outer, used);
      return;
    }
    if (const auto* list = dyn_cast<InitListExpr>(stmt)) {
      if (const InitListExpr* semantic = list->isSemanticForm() ? list : list->getSemanticForm()) list = semantic;
      if (!outer && destroys_something(list->getType())) {
        add(list);
        outer = list;
      }
      for (const Expr* init : list->inits()) scan(init, outer, used);
      return;
    }
    if (const auto* parens = dyn_cast<CXXParenListInitExpr>(stmt)) {
      if (!outer && destroys_something(parens->getType())) {
        add(parens);
        outer = parens;
      }
    }
    if (isa<BlockExpr>(stmt)) return;
    for (const Stmt* child : stmt->children()) scan(child, outer, used);
  }
};

class Checker : public RecursiveASTVisitor<Checker> {
 public:
  explicit Checker(ASTContext& context) : context_(context), diagnostics_(context.getDiagnostics()) {
    aggregate_ = diagnostics_.getCustomDiagID(
        DiagnosticsEngine::Error,
        "this %0 has a destructor and is made in an expression that awaits: g++ 12 destroys it twice; "
        "make it in a statement of its own");
    conditional_ = diagnostics_.getCustomDiagID(
        DiagnosticsEngine::Error,
        "this conditional yields a temporary with a destructor in an expression that awaits: g++ 12 destroys it "
        "twice; choose the value in a statement of its own");
    condition_ = diagnostics_.getCustomDiagID(
        DiagnosticsEngine::Error,
        "an await in the condition of %0: g++ 12 may drop the coroutine's body; await in a statement of its own");
  }

  bool shouldVisitTemplateInstantiations() const { return true; }

  // The standard library's and Boost's declarations are not ours to check.
  bool TraverseDecl(Decl* decl) {
    if (decl && !isa<TranslationUnitDecl>(decl) && context_.getSourceManager().isInSystemHeader(decl->getLocation()))
      return true;
    return RecursiveASTVisitor::TraverseDecl(decl);
  }
  bool shouldVisitLambdaBodies() const { return true; }

  bool VisitFunctionDecl(FunctionDecl* function) {
    coroutine(function);
    return true;
  }

  // A lambda's call operator is not a declaration the traversal visits; a
  // generic lambda's are the instantiations of its template.
  bool VisitLambdaExpr(LambdaExpr* lambda) {
    coroutine(lambda->getCallOperator());
    if (const FunctionTemplateDecl* generic = lambda->getDependentCallOperator())
      for (const FunctionDecl* instance : generic->specializations()) coroutine(instance);
    return true;
  }

 private:
  void coroutine(const FunctionDecl* function) {
    if (!function || !function->doesThisDeclarationHaveABody() || function->isDependentContext()) return;
    if (!checked_.insert(function).second) return;
    if (const auto* body = dyn_cast_or_null<CoroutineBodyStmt>(function->getBody())) statement(body->getBody());
  }

  void statement(const Stmt* stmt) {
    if (!stmt) return;
    if (const auto* expr = dyn_cast<Expr>(stmt)) return full_expression(expr);
    if (const auto* decls = dyn_cast<DeclStmt>(stmt)) {
      for (const Decl* decl : decls->decls())
        if (const auto* var = dyn_cast<VarDecl>(decl)) full_expression(var->getInit());
      return;
    }
    if (const auto* ret = dyn_cast<CoreturnStmt>(stmt)) return full_expression(ret->getOperand());
    if (const auto* branch = dyn_cast<IfStmt>(stmt)) {
      statement(branch->getInit());
      if (const VarDecl* var = branch->getConditionVariable()) full_expression(var->getInit());
      else condition(branch->getCond(), "if");
      statement(branch->getThen());
      statement(branch->getElse());
      return;
    }
    if (const auto* loop = dyn_cast<WhileStmt>(stmt)) {
      if (const VarDecl* var = loop->getConditionVariable()) full_expression(var->getInit());
      else condition(loop->getCond(), "while");
      return statement(loop->getBody());
    }
    if (const auto* loop = dyn_cast<DoStmt>(stmt)) {
      statement(loop->getBody());
      return condition(loop->getCond(), "do");
    }
    if (const auto* loop = dyn_cast<ForStmt>(stmt)) {
      statement(loop->getInit());
      if (const VarDecl* var = loop->getConditionVariable()) full_expression(var->getInit());
      else condition(loop->getCond(), "for");
      full_expression(loop->getInc());
      return statement(loop->getBody());
    }
    if (const auto* choice = dyn_cast<SwitchStmt>(stmt)) {
      statement(choice->getInit());
      if (const VarDecl* var = choice->getConditionVariable()) full_expression(var->getInit());
      else condition(choice->getCond(), "switch");
      return statement(choice->getBody());
    }
    for (const Stmt* child : stmt->children()) statement(child);
  }

  void condition(const Expr* cond, const char* keyword) {
    if (!cond) return;
    FullExpression scanned;
    scanned.scan(cond);
    if (scanned.awaits) diagnostics_.Report(cond->getBeginLoc(), condition_) << keyword;
    report(scanned);
  }

  void full_expression(const Expr* expr) {
    if (!expr) return;
    FullExpression scanned;
    scanned.scan(expr);
    report(scanned);
  }

  void report(const FullExpression& scanned) {
    if (!scanned.awaits) return;
    for (const auto& [expr, at] : scanned.made) {
      if (isa<AbstractConditionalOperator>(expr))
        diagnostics_.Report(at, conditional_) << expr->getSourceRange();
      else
        diagnostics_.Report(at, aggregate_) << (isa<LambdaExpr>(expr) ? "lambda" : "aggregate") << expr->getSourceRange();
    }
  }

  ASTContext& context_;
  DiagnosticsEngine& diagnostics_;
  llvm::SmallPtrSet<const FunctionDecl*, 16> checked_;
  unsigned aggregate_ = 0;
  unsigned conditional_ = 0;
  unsigned condition_ = 0;
};

class Consumer : public ASTConsumer {
 public:
  void HandleTranslationUnit(ASTContext& context) override { Checker(context).TraverseDecl(context.getTranslationUnitDecl()); }
};

class Action : public PluginASTAction {
 protected:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance&, llvm::StringRef) override {
    return std::make_unique<Consumer>();
  }
  bool ParseArgs(const CompilerInstance&, const std::vector<std::string>&) override { return true; }
  ActionType getActionType() override { return AddBeforeMainAction; }
};

}  // namespace

static FrontendPluginRegistry::Add<Action> registered("coroutine-check", "refuses coroutine code that g++ 12 miscompiles");
