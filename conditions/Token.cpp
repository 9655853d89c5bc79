#include "conditions/Token.h"

#include <cstddef>
#include <new>
#include <vector>

#include "runtime/Archive.h"

// Under AddressSanitizer the pool below steps aside (keeps no spare blocks): a block handed on to
// the next result would hide a result used after it was dropped, so each result gets memory of
// its own and gives it back at once, where the sanitizer watches it.
#if defined(__SANITIZE_ADDRESS__)
#define QM_POOL_RESULTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_POOL_RESULTS 0
#endif
#endif
#ifndef QM_POOL_RESULTS
#define QM_POOL_RESULTS 1
#endif

namespace qm {

namespace {

// Hands the memory of dropped result tokens to the next results: a rule's run makes a result
// and drops one at almost every step. The rule language runs on the one model thread. The lists
// are never destroyed, so a token released at exit still finds its list.
template <class T>
std::vector<void*>& SpareBlocks() {
    static auto* spare = new std::vector<void*>();
    return *spare;
}

template <class T>
struct ResultAllocator {
    using value_type = T;
    static constexpr size_t MaxSpare = QM_POOL_RESULTS ? 256 : 0;

    ResultAllocator() = default;
    template <class U>
    ResultAllocator(const ResultAllocator<U>&) {}

    T* allocate(size_t count) {
        std::vector<void*>& spare = SpareBlocks<T>();
        if (count == 1 && !spare.empty()) {
            void* block = spare.back();
            spare.pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) {
        std::vector<void*>& spare = SpareBlocks<T>();
        if (count == 1 && spare.size() < MaxSpare) {
            spare.push_back(block);
            return;
        }
        ::operator delete(block);
    }
    template <class U>
    bool operator==(const ResultAllocator<U>&) const { return true; }
};

}  // namespace

int16_t Token::Precedence() const {
    switch (kind_) {
    case Function: return 98;
    case Negation: return 97;
    case Arithmetic: {
        const auto* op = std::get_if<std::string>(&value_.Raw());
        return op && (*op == "*" || *op == "/") ? 96 : 95;
    }
    case Relation: return 94;
    case Conjunction: {
        const auto* op = std::get_if<std::string>(&value_.Raw());
        return op && *op == "AND" ? 93 : 92;
    }
    case OpenParen:
    case CloseParen: return 99;
    default: return 100;
    }
}

bool Token::IsNull() const {
    // Only numbers and booleans can equal 0; a text never does.
    return kind_ == KeywordTerm && value_.IsNumeric() && value_.ToDouble() == 0.0;
}

void Token::MakeNull() {
    kind_ = KeywordTerm;
    value_ = Variant(int16_t{0});
}

std::shared_ptr<Token> Token::NullToken() {
    static const std::shared_ptr<Token> null = [] {
        auto token = std::make_shared<Token>();
        token->MakeNull();
        return token;
    }();
    return null;
}

TokenPtr NumberToken(Variant value) {
    if (const auto* flag = std::get_if<bool>(&value.Raw())) {
        static const TokenPtr yes = std::make_shared<Token>(Token::Number, Variant(true));
        static const TokenPtr no = std::make_shared<Token>(Token::Number, Variant(false));
        return *flag ? yes : no;
    }
    return std::allocate_shared<Token>(ResultAllocator<Token>(), Token::Number, std::move(value));
}

void Token::WriteProperties(Archive& archive) const {
    archive.WriteProperty(kind_);
    archive.WriteProperty(value_);
}

void Token::ReadProperties(Archive& archive, float /*version*/) {
    archive.ReadProperty(kind_);
    archive.ReadProperty(value_);
}

bool IsKeyword(const Token& token, std::string_view word) {
    if (token.Kind() != Token::KeywordTerm) return false;
    const auto* text = std::get_if<std::string>(&token.Value().Raw());
    return text && *text == word;
}

}  // namespace qm
