<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Trainer</name>
    <message>
        <source>真</source>
        <translation>true</translation>
    </message>
    <message>
        <source>偽</source>
        <translation>false</translation>
    </message>
    <message>
        <source>データフォルダを開く</source>
        <translation>Open data folder</translation>
    </message>
    <message>
        <source>データの選択：</source>
        <translation>Choose data:</translation>
    </message>
    <message>
        <source>昇順</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>降順</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>比較回数：</source>
        <translation>Comparisons:</translation>
    </message>
    <message>
        <source>次のステップ</source>
        <translation>Next step</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>既存データのリセット</source>
        <translation>Reset existing data</translation>
    </message>
    <message>
        <source>i &lt; n ? の判定 = </source>
        <translation>Result of i &lt; n ? = </translation>
    </message>
    <message>
        <source>未定</source>
        <translation>undecided</translation>
    </message>
    <message>
        <source>a &lt; b ? の判定 = </source>
        <translation>Result of a &lt; b ? = </translation>
    </message>
    <message>
        <source>fg = 0 ? の判定 = </source>
        <translation>Result of fg = 0 ? = </translation>
    </message>
    <message>
        <source>バブルソート</source>
        <translation>Bubble Sort</translation>
    </message>
    <message>
        <source>選択法ソート</source>
        <translation>Selection Sort</translation>
    </message>
    <message>
        <source>「%1」を読み込めませんでした。</source>
        <translation>Could not read “%1”.</translation>
    </message>
    <message>
        <source>「%1」は大きすぎるため読み込めません（64 MiB まで）。</source>
        <translation>“%1” is too large to read (64 MiB at most).</translation>
    </message>
    <message>
        <source>ソートは終了しました！</source>
        <translation>The sort has finished!</translation>
    </message>
    <message>
        <source>続行</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>データを選択してください！</source>
        <translation>Please choose a data set!</translation>
    </message>
    <message>
        <source>値の一覧</source>
        <translation>List of values</translation>
    </message>
    <message>
        <source>並べる順序</source>
        <translation>Sort order</translation>
    </message>
    <message>
        <source>「%1」は値が多すぎるため読み込めません（1,000,000 個まで）。</source>
        <translation>“%1” has too many values to read (1,000,000 at most).</translation>
    </message>
    <message>
        <source>予想：「%1」は Yes？ No？（Y / N キー、またはマーカーをクリック）</source>
        <translation>Predict: is “%1” Yes or No? (Y / N key, or click a marker)</translation>
    </message>
    <message>
        <source>正解！ 予想 %1</source>
        <translation>Right! Predictions %1</translation>
    </message>
    <message>
        <source>残念！ 正解は Yes。 予想 %1</source>
        <translation>Not this time! The answer is Yes. Predictions %1</translation>
    </message>
    <message>
        <source>残念！ 正解は No。 予想 %1</source>
        <translation>Not this time! The answer is No. Predictions %1</translation>
    </message>
    <message>
        <source>ソートは終了しました！ 予想 %1 正解</source>
        <translation>The sort has finished! Predictions %1 right</translation>
    </message>
    <message>
        <source>データの選択</source>
        <translation>Choose data</translation>
    </message>
    <message>
        <source>ステップ数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>比較回数</source>
        <translation>Comparisons</translation>
    </message>
    <message>
        <source>判定 1</source>
        <translation>Decision 1</translation>
    </message>
    <message>
        <source>判定 2</source>
        <translation>Decision 2</translation>
    </message>
    <message>
        <source>判定 3</source>
        <translation>Decision 3</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>は</source>
        <translation>is</translation>
    </message>
    <message>
        <source>実行中</source>
        <translation>running</translation>
    </message>
    <message>
        <source>代入</source>
        <translation>assigned</translation>
    </message>
    <message>
        <source>比較</source>
        <translation>compared</translation>
    </message>
    <message>
        <source>点滅中</source>
        <translation>blinking</translation>
    </message>
    <message>
        <source>一つ戻る</source>
        <translation>Back one step</translation>
    </message>
    <message>
        <source>最初に戻る</source>
        <translation>Back to the start</translation>
    </message>
    <message>
        <source>最後まで進む</source>
        <translation>On to the end</translation>
    </message>
    <message>
        <source>ステップへ移動…</source>
        <translation>Go to step…</translation>
    </message>
    <message>
        <source>自動 / 続行</source>
        <translation>Auto / Continue</translation>
    </message>
    <message>
        <source>1 ステップ/秒</source>
        <translation>1 step/s</translation>
    </message>
    <message>
        <source>2 ステップ/秒</source>
        <translation>2 steps/s</translation>
    </message>
    <message>
        <source>5 ステップ/秒</source>
        <translation>5 steps/s</translation>
    </message>
    <message>
        <source>10 ステップ/秒</source>
        <translation>10 steps/s</translation>
    </message>
    <message>
        <source>20 ステップ/秒</source>
        <translation>20 steps/s</translation>
    </message>
    <message>
        <source>50 ステップ/秒</source>
        <translation>50 steps/s</translation>
    </message>
    <message>
        <source>速さ</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>ステップへ移動</source>
        <translation>Go to step</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>移動中</source>
        <translation>Going</translation>
    </message>
    <message>
        <source>ステップを進めています…</source>
        <translation>Taking the steps…</translation>
    </message>
    <message>
        <source>予想モード</source>
        <translation>Prediction mode</translation>
    </message>
    <message>
        <source>ステップの番号を入力してください。</source>
        <translation>Type a step number.</translation>
    </message>
    <message>
        <source>整数ではありません。数字 0〜9 だけで入力してください。</source>
        <translation>Not a whole number: type the digits 0 to 9 only.</translation>
    </message>
    <message>
        <source>ステップ %1 より前はありません。</source>
        <translation>There is no step before %1.</translation>
    </message>
    <message>
        <source>この実行はステップ %1 で終わります。</source>
        <translation>This run ends at step %1.</translation>
    </message>
    <message>
        <source>ステップ（%1〜%2、%2 で終了）：</source>
        <translation>Step (%1 to %2; the run ends at %2):</translation>
    </message>
    <message>
        <source>ステップ（%1 以上、終わりより先は最後のステップ）：</source>
        <translation>Step (%1 or later; beyond the end, the run&apos;s last step):</translation>
    </message>
    <message>
        <source>%1 個のデータを削除できなかったため、データフォルダに残しています。</source>
        <translation>%1 data sets could not be deleted and are still in the data folder.</translation>
    </message>
    <message>
        <source>バブルソート（交換フラグ fg 付き）：D を昇順に並べる</source>
        <translation>Bubble sort with an exchange flag fg: sorts D in ascending order</translation>
    </message>
    <message>
        <source>バブルソート（交換フラグ fg 付き）：D を降順に並べる</source>
        <translation>Bubble sort with an exchange flag fg: sorts D in descending order</translation>
    </message>
    <message>
        <source>「fg = 0 ?」を繰り返しの先頭で調べるので、初めの 1 回は通す</source>
        <translation>the loop tests &quot;fg = 0 ?&quot; at its top, so the first round always runs</translation>
    </message>
    <message>
        <source>「fg = 0 ?」が Yes なら繰り返しを抜ける</source>
        <translation>leaves the loop when &quot;fg = 0 ?&quot; answers Yes</translation>
    </message>
    <message>
        <source>終わり</source>
        <translation>End</translation>
    </message>
    <message>
        <source>配列 D の添字は 1 から始まる：D[1] から D[n] まで</source>
        <translation>the array D counts from 1: D[1] to D[n]</translation>
    </message>
    <message>
        <source>D は流れ図と同じく 1 から数える：D[1] から D[n] まで（D[0] は使わない）</source>
        <translation>D counts from 1 as in the flowchart: D[1] to D[n] (D[0] is not used)</translation>
    </message>
    <message>
        <source>選択法ソート（選びながら交換する）：D を昇順に並べる</source>
        <translation>Selection sort that exchanges as it goes: sorts D in ascending order</translation>
    </message>
    <message>
        <source>選択法ソート（選びながら交換する）：D を降順に並べる</source>
        <translation>Selection sort that exchanges as it goes: sorts D in descending order</translation>
    </message>
    <message>
        <source>「i &gt; n - 1 ?」が Yes なら繰り返しを抜ける</source>
        <translation>leaves the loop when &quot;i &gt; n - 1 ?&quot; answers Yes</translation>
    </message>
    <message>
        <source>「j &gt; n ?」が Yes なら繰り返しを抜ける</source>
        <translation>leaves the loop when &quot;j &gt; n ?&quot; answers Yes</translation>
    </message>
    <message>
        <source>「a ≦ b ?」が No のとき：a を D[j] に置き、b を新しい a にする</source>
        <translation>when &quot;a ≦ b ?&quot; answers No: a goes into D[j], and b becomes the new a</translation>
    </message>
    <message>
        <source>「a ≧ b ?」が No のとき：a を D[j] に置き、b を新しい a にする</source>
        <translation>when &quot;a ≧ b ?&quot; answers No: a goes into D[j], and b becomes the new a</translation>
    </message>
    <message>
        <source>%1：fg を 0 にして、パス %2 を始める</source>
        <translation>%1: fg is set to 0 and pass %2 begins</translation>
    </message>
    <message>
        <source>%1：%2 は真 → Yes、%3 と %4 を比べる</source>
        <translation>%1: %2 is true → Yes, so %3 and %4 are compared</translation>
    </message>
    <message>
        <source>%1：%2 は偽 → No、このパスの比較は終わり</source>
        <translation>%1: %2 is false → No, so this pass has compared every pair</translation>
    </message>
    <message>
        <source>%1：%2 は真 → Yes、%3 と %4 を入れ替える</source>
        <translation>%1: %2 is true → Yes, so %3 and %4 are exchanged</translation>
    </message>
    <message>
        <source>%1：%2 は偽 → No、入れ替えない</source>
        <translation>%1: %2 is false → No, so nothing is exchanged</translation>
    </message>
    <message>
        <source>%1：入れ替えたので fg を 1 にする</source>
        <translation>%1: two values were exchanged, so fg is set to 1</translation>
    </message>
    <message>
        <source>%1：%2 は真 → Yes、このパスで入れ替えがなかったのでソートは終わり</source>
        <translation>%1: %2 is true → Yes: this pass exchanged nothing, so the sort is over</translation>
    </message>
    <message>
        <source>%1：%2 は偽 → No、このパスで入れ替えがあったので次のパスへ</source>
        <translation>%1: %2 is false → No: this pass exchanged values, so another pass follows</translation>
    </message>
    <message>
        <source>%1：%2 は真 → Yes、すべてのパスが終わった</source>
        <translation>%1: %2 is true → Yes: every pass is done</translation>
    </message>
    <message>
        <source>%1：%2 は偽 → No、パス %3 で %4 に入る値を選ぶ</source>
        <translation>%1: %2 is false → No: pass %3 chooses the value for %4</translation>
    </message>
    <message>
        <source>%1：%2 は真 → Yes、比べ終わったので a を %3 に入れる</source>
        <translation>%1: %2 is true → Yes: every rival has been compared, so a goes into %3</translation>
    </message>
    <message>
        <source>%1：%2 は偽 → No、%3 と比べる</source>
        <translation>%1: %2 is false → No, so a is compared with %3</translation>
    </message>
    <message>
        <source>%1：%2 は真 → Yes、a はそのまま</source>
        <translation>%1: %2 is true → Yes, so a stays as it is</translation>
    </message>
    <message>
        <source>%1：%2 は偽 → No、a を %3 に入れ、b を a にする（交換）</source>
        <translation>%1: %2 is false → No: a goes into %3 and b becomes a (an exchange)</translation>
    </message>
    <message>
        <source>%1：i は %2 になる。パス %3 は終わり</source>
        <translation>%1: i becomes %2, and pass %3 is over</translation>
    </message>
    <message>
        <source>%1：%2 は真か偽か？</source>
        <translation>%1: is %2 true or false?</translation>
    </message>
    <message>
        <source>%1：%2 は %3 になる</source>
        <translation>%1: %2 becomes %3</translation>
    </message>
    <message>
        <source>%1：%2 の値 %3 を %4 に入れる</source>
        <translation>%1: the value %3 of %2 goes into %4</translation>
    </message>
    <message>
        <source>%1：ソート終了。ステップ %2、比較 %3 回、交換 %4 回、パス %5 回</source>
        <translation>%1: the sort is finished after %2 steps, %3 comparisons, %4 exchanges and %5 passes</translation>
    </message>
    <message>
        <source>途中</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>n = %1 個の値を読み込んだ</source>
        <translation>%1 values loaded (n = %1)</translation>
    </message>
    <message>
        <source>パス数 %1&#x3000;交換回数 %2&#x3000;ステップ数 %3&#x3000;比較回数 %4</source>
        <translation>Passes %1   Exchanges %2   Steps %3   Comparisons %4</translation>
    </message>
    <message>
        <source>パス</source>
        <comment>pass table column</comment>
        <translation>Pass</translation>
    </message>
    <message>
        <source>比較</source>
        <comment>pass table column</comment>
        <translation>Comparisons</translation>
    </message>
    <message>
        <source>交換</source>
        <comment>pass table column</comment>
        <translation>Exchanges</translation>
    </message>
    <message>
        <source>配列</source>
        <comment>pass table column</comment>
        <translation>Array</translation>
    </message>
    <message>
        <source>プログラム表示</source>
        <translation>Program view</translation>
    </message>
    <message>
        <source>プログラム — %1</source>
        <translation>Program — %1</translation>
    </message>
    <message>
        <source>共通テスト用プログラム表記</source>
        <translation>Common test notation</translation>
    </message>
    <message>
        <source>表記</source>
        <translation>Notation</translation>
    </message>
    <message>
        <source>プログラム</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>%1 行目：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>「%1」は数として読めません。</source>
        <translation>“%1” does not read as a number.</translation>
    </message>
    <message>
        <source>値が多すぎます（1,000,000 個まで）。</source>
        <translation>Too many values (at most 1,000,000).</translation>
    </message>
    <message>
        <source>値を一つ以上入力してください。</source>
        <translation>Type at least one value.</translation>
    </message>
    <message>
        <source>個数は 1 から 1,000,000 までです。</source>
        <translation>The count is from 1 to 1,000,000.</translation>
    </message>
    <message>
        <source>最小値が最大値より大きくなっています。</source>
        <translation>The least value is greater than the greatest.</translation>
    </message>
    <message>
        <source>名前にフォルダの区切り（/ や \）は使えません。</source>
        <translation>A name cannot hold a folder separator (/ or \).</translation>
    </message>
    <message>
        <source>名前に NUL 文字は使えません。</source>
        <translation>A name cannot hold a NUL character.</translation>
    </message>
    <message>
        <source>「.txt」の前に名前を入力してください。</source>
        <translation>Type a name before “.txt”.</translation>
    </message>
    <message>
        <source>名前を「.」で始めることはできません。</source>
        <translation>A name cannot begin with “.”.</translation>
    </message>
    <message>
        <source>名前が長すぎます。</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>「%1」という名前のものが既にあるため保存できませんでした。</source>
        <translation>“%1” could not be saved: something of that name is already there.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいのため「%1」を保存できませんでした。</source>
        <translation>“%1” could not be saved: the disk is full.</translation>
    </message>
    <message>
        <source>「%1」を保存できませんでした。</source>
        <translation>“%1” could not be saved.</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>125 %</source>
        <translation>125 %</translation>
    </message>
    <message>
        <source>150 %</source>
        <translation>150 %</translation>
    </message>
    <message>
        <source>200 %</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>画面に合わせる</source>
        <translation>Fit to Screen</translation>
    </message>
    <message>
        <source>表示の大きさ</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>判定（Yes / No）</source>
        <translation>Decisions (Yes / No)</translation>
    </message>
    <message>
        <source>次の箱</source>
        <translation>Next box</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>予想：次に実行する箱をクリック（Esc で答えずに進む）</source>
        <translation>Predict: click the box that runs next (Esc goes on without an answer)</translation>
    </message>
    <message>
        <source>予想：「%1」で %2 に入る値は？（数字を入力して Enter）%3</source>
        <translation>Predict: what value does “%1” put into %2? (type a number, then Enter)%3</translation>
    </message>
    <message>
        <source>残念！ 正解は「%1」。 予想 %2</source>
        <translation>Not this time! The answer is “%1”. Predictions %2</translation>
    </message>
    <message>
        <source>残念！ 正解は %1。 予想 %2</source>
        <translation>Not this time! The answer is %1. Predictions %2</translation>
    </message>
    <message>
        <source>前のパスへ</source>
        <translation>Previous pass</translation>
    </message>
    <message>
        <source>次のパスへ</source>
        <translation>Next pass</translation>
    </message>
    <message>
        <source>学習ビュー</source>
        <translation>Learning view</translation>
    </message>
    <message>
        <source>%1：この箱が何を代入するか予想しよう</source>
        <translation>%1: predict what this box assigns</translation>
    </message>
    <message>
        <source>学習ビュー — %1</source>
        <translation>Learning view — %1</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>カウンター</source>
        <translation>Counters</translation>
    </message>
    <message>
        <source>配列 D</source>
        <translation>Array D</translation>
    </message>
    <message>
        <source>パスの記録</source>
        <translation>Pass record</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>パスの記録を保存</source>
        <translation>Save the pass record</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした。</source>
        <translation>Could not save to “%1”.</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>settled</translation>
    </message>
    <message>
        <source>新しいデータ…</source>
        <translation>New data set…</translation>
    </message>
    <message>
        <source>乱数</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>ほぼ整列</source>
        <translation>Nearly sorted</translation>
    </message>
    <message>
        <source>同じ値が多い</source>
        <translation>Many equal values</translation>
    </message>
    <message>
        <source>新しいデータ</source>
        <translation>New data set</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>入力した値</source>
        <translation>Typed values</translation>
    </message>
    <message>
        <source>作り方</source>
        <translation>Values from</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>最小値</source>
        <translation>Least</translation>
    </message>
    <message>
        <source>最大値</source>
        <translation>Greatest</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>%1 個：%2</source>
        <translation>%1 values: %2</translation>
    </message>
    <message>
        <source>「%1」は既にあります。上書きしますか？</source>
        <translation>“%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>上書き</source>
        <translation>Replace</translation>
    </message>
</context>
</TS>
