#pragma once

#include <string>
#include <string_view>

/// What the web API keeps of a password or a token: salted PBKDF2 of a password, SHA-256 of a
/// token, never the thing itself. Any thread.
namespace quennath::sandbox::secrets {

/// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", with a fresh salt.
std::string HashPassword(std::string_view password);
/// Whether `password` is the one that `stored` was made from. False for a stored text of another
/// form.
bool PasswordMatches(std::string_view password, std::string_view stored);

/// A fresh bearer token or ticket: 32 random bytes, in URL-safe letters.
std::string NewToken();
/// The SHA-256 of `token`, in lower-case hex. Tokens are random and long, so no salt is needed.
std::string HashToken(std::string_view token);

/// `digits` random decimal digits, as a mailed code.
std::string NewCode(int digits);
/// `length` random letters and digits that are hard to misread, as a private match code.
std::string NewPrivateCode(int length);

}  // namespace quennath::sandbox::secrets
