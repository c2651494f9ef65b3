// placeholder until the runtime lands
namespace corvane::runtime {}
