// placeholder until the win family lands
namespace corvane::win {}
